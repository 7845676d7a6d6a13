#pragma once

#include <cstddef>

namespace velmira {

// The look code: four '#'-pieces, the character index and then the item indices of the upper, lower and etc
// slot groups, the indices of a group joined by ','. The dress room writes it, the server checks it, the
// galleries read it back.
struct LookCode {
    static constexpr std::size_t UPPER_SLOTS = 4;
    static constexpr std::size_t LOWER_SLOTS = 3;
    static constexpr std::size_t ETC_SLOTS = 5;
    // An index with more digits is no index of any slot.
    static constexpr std::size_t MAX_INDEX_DIGITS = 6;
};

} // namespace velmira
