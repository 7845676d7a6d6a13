#pragma once

#include <string>
#include <vector>

namespace velmira {

// The friend IDs a popup shows out of a list from the server: each ID once, in the order of its first
// occurrence, without empty items.
std::vector<std::string> shownFriendIds(const std::vector<std::string>& list);

// The first ID that shownFriendIds keeps, or "" when it keeps none.
std::string firstFriendId(const std::vector<std::string>& list);

} // namespace velmira
