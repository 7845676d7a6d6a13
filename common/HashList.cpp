/*
 * Converts between '#'-closed text and item vectors, and edits such vectors by value, so a
 * caller's own list stays as it was. Items must hold no '#': "a#b" is written as "a#b#" and read
 * back as two items.
 */
#include "common/HashList.h"

#include <algorithm>

namespace velmira {

std::vector<std::string> HashList::decode(std::string_view text) {
    std::vector<std::string> items;
    size_t begin = 0;
    // For "a#b#" the hashes at 1 and 3 give "a" and "b"; the search from 4 then finds nothing.
    for (size_t hash = text.find('#'); hash != std::string_view::npos; hash = text.find('#', begin)) {
        items.emplace_back(text.substr(begin, hash - begin));
        begin = hash + 1;
    }
    return items;
}

std::string HashList::encode(const std::vector<std::string>& items) {
    std::string text;
    for (const auto& item : items) {
        text += item;
        text += '#';
    }
    return text;
}

std::vector<std::string> HashList::without(std::vector<std::string> items, const std::string& item) {
    // `remove` only moves the kept items forward; `erase` cuts off the leftover tail.
    items.erase(std::remove(items.begin(), items.end(), item), items.end());
    return items;
}

std::vector<std::string> HashList::with(std::vector<std::string> items, const std::string& item) {
    items.push_back(item);
    return items;
}

bool HashList::contains(const std::vector<std::string>& items, const std::string& item) {
    return std::find(items.begin(), items.end(), item) != items.end();
}

} // namespace velmira
