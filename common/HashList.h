#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmira {

// A '#'-list: every item followed by "#"; the empty text is the empty list.
class HashList {
public:
    // Splits at every "#" and drops the last piece, whatever it holds: "a#b" is the one item "a", "a##" is
    // "a" and the empty item.
    static std::vector<std::string> decode(std::string_view text);
    static std::string encode(const std::vector<std::string>& items);
    // Every item except those equal to `item` (the whole text), in order.
    static std::vector<std::string> without(std::vector<std::string> items, const std::string& item);
    // Every item, then `item` at the end, even when it is already there.
    static std::vector<std::string> with(std::vector<std::string> items, const std::string& item);
    static bool contains(const std::vector<std::string>& items, const std::string& item);
};

} // namespace velmira
