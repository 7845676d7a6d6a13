/*
 * Stores values under string keys and converts between text and integer only when they are read. A
 * stored value keeps its own type, so text and integer can both be asked of the same key.
 */
#include "state/Record.h"

#include <charconv>

namespace velmira {

// When a key is listed twice the first value stays, whereas set replaces the old one.
Record::Record(std::initializer_list<std::pair<const std::string, Value>> values) : values_(values) {}

void Record::set(const std::string& key, Value value) {
    values_[key] = std::move(value);
}

void Record::remove(const std::string& key) {
    values_.erase(key);
}

bool Record::has(const std::string& key) const {
    return values_.count(key) != 0;
}

std::string Record::text(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return "";
    }
    if (const auto* number = std::get_if<long long>(&found->second)) {
        return std::to_string(*number);
    }
    return std::get<std::string>(found->second);
}

std::optional<long long> Record::integer(const std::string& key) const {
    auto found = values_.find(key);
    if (found == values_.end()) {
        return std::nullopt;
    }
    if (const auto* number = std::get_if<long long>(&found->second)) {
        return *number;
    }
    const std::string& text = std::get<std::string>(found->second);
    long long parsed = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be consumed: "12" gives 12, while "12a", "+5", " 5", an empty text and a
    // number too large for long long give nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return parsed;
}

} // namespace velmira
