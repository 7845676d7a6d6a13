/*
 * Parses the notation once into inclusive code point ranges, which admits then scans in order.
 */
#include "platform/display/Whitelist.h"

#include "platform/display/Utf8.h"

namespace velmira {

Whitelist::Whitelist(const std::string& notation) : notation_(notation), restricted_(!notation.empty()) {
    std::u32string chars = utf8::decode(notation);
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // A dash joins only when a character follows it: "a-z" becomes one range, while "a-"
        // becomes two single characters.
        if (i + 2 < chars.size() && chars[i + 1] == U'-') {
            ranges_.push_back({chars[i], chars[i + 2]});
            i += 2;
        } else {
            ranges_.push_back({chars[i], chars[i]});
        }
    }
}

bool Whitelist::admits(char32_t c) const {
    if (!restricted_) {
        return true;
    }
    for (const Range& range : ranges_) {
        if (c >= range.first && c <= range.last) {
            return true;
        }
    }
    return false;
}

} // namespace velmira
