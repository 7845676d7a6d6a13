/*
 * Turns a library message into a single line and wraps it, behind the caller's context, in a
 * StoreError.
 */
#include "store/postgres/PostgresError.h"

#include <algorithm>

namespace velmira {

std::string PostgresError::oneLine(std::string text) {
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    // Keeps one space of each run: "a\n\tb" became two spaces above and ends as "a b".
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
               text.end());
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

StoreError PostgresError::from(const char* context, const std::exception& e) {
    return StoreError(std::string(context) + oneLine(e.what()));
}

} // namespace velmira
