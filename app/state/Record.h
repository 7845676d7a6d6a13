#pragma once

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace velmira {

// The payload of a UserEvent and the hand-over record DATA_OBJ: string keys, each value text or an integer.
class Record {
public:
    using Value = std::variant<std::string, long long>;

    Record() = default;
    Record(std::initializer_list<std::pair<const std::string, Value>> values);

    void set(const std::string& key, Value value);
    void remove(const std::string& key);
    bool has(const std::string& key) const;
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }

    // Text of the value; an integer reads as its decimal form, an absent key as "".
    std::string text(const std::string& key) const;
    // An integer as it is, a text when it is a whole decimal number, otherwise nothing.
    std::optional<long long> integer(const std::string& key) const;

    const std::map<std::string, Value>& values() const { return values_; }

    bool operator==(const Record&) const = default;

private:
    std::map<std::string, Value> values_;
};

} // namespace velmira
