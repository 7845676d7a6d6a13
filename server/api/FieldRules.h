#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace velmira {

// The game's own rules for what a player can type, checked again here, and
// the shape of the other fields the server reads.
class FieldRules {
public:
    // a-z, 0-9 and the space, 4 to 8 characters (IDs and passwords alike).
    static bool isId(std::string_view text);
    static bool isPassword(std::string_view text);
    // The game's e-mail field alphabet, at most 30 characters, and its
    // nine-step e-mail check.
    static bool isEmail(std::string_view text);
    // Four '#'-pieces holding 1, 4, 3 and 5 comma-separated non-negative numbers.
    static bool isLookCode(std::string_view text);
    // A collection title as it is listed back: printable, short, and never
    // holding the list framing text.
    static bool isTitle(std::string_view text);
    // Plain decimal digits, no sign, at most 18 of them.
    static std::optional<int64_t> number(std::string_view text);
};

} // namespace velmira
