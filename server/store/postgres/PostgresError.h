#pragma once

#include <exception>
#include <string>

#include "store/Store.h"

namespace velmira {

// What the store makes of libpqxx's errors. libpq's messages run over several lines (a hint on
// the next, tab-indented); a log line is one.
class PostgresError {
public:
    static std::string oneLine(std::string text);
    // The StoreError for what libpqxx threw: `context` and the library's message, on one line.
    static StoreError from(const char* context, const std::exception& e);
};

} // namespace velmira
