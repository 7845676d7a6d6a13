/*
 * Picks the IDs worth showing from a raw friend list and leaves the input unchanged.
 */
#include "popups/FriendIdList.h"

#include <algorithm>

namespace velmira {

std::vector<std::string> shownFriendIds(const std::vector<std::string>& list) {
    std::vector<std::string> shown;
    for (const std::string& id : list) {
        // Searches the IDs kept so far, so "b", "", "a", "b" gives "b", "a"; the cost grows
        // quadratically with distinct IDs.
        if (!id.empty() && std::find(shown.begin(), shown.end(), id) == shown.end()) {
            shown.push_back(id);
        }
    }
    return shown;
}

std::string firstFriendId(const std::vector<std::string>& list) {
    auto found = std::find_if(list.begin(), list.end(), [](const std::string& id) { return !id.empty(); });
    return found == list.end() ? std::string() : *found;
}

} // namespace velmira
