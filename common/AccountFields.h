#pragma once

#include <cstddef>
#include <string_view>

namespace velmira {

// What the account fields may hold: the game's popups take and check them so before they send them, and the
// server checks them again.
class AccountFields {
public:
    // IDs and passwords alike: 4 to 8 characters.
    static constexpr std::size_t MIN_CHARS = 4;
    static constexpr std::size_t MAX_CHARS = 8;
    static constexpr std::size_t EMAIL_MAX_CHARS = 30;
    // The characters the fields take, in the whitelist notation of text fields: "x-y" every character from x
    // to y in code order, any other character (the space too) itself, so ".-_" is the range from '.' to '_'.
    static constexpr std::string_view ID_CHARACTERS = "a-z 0-9";
    static constexpr std::string_view EMAIL_CHARACTERS = "A-Z a-z 0-9 @.-_";

    // The e-mail checks, in the order they are made; the first one a text fails is its fault.
    enum class EmailFault {
        None,
        Blank,
        Space,
        NoAt,
        TwoAts,
        NoDot,
        DotAfterAt,
        NothingBeforeAt,
        NothingAfterDot,
        OneAfterDot,
    };
    static EmailFault emailFault(std::string_view email);
};

} // namespace velmira
