/*
 * Checks the text of request fields before handlers use it. The public checks build on small
 * character and digit tests, and the ones with limits shared with the game take them from the
 * common headers. They work on views, change nothing and report bad input through false or null.
 */
#include "api/FieldRules.h"

#include "common/AccountFields.h"
#include "common/ListLayout.h"
#include "common/LookCode.h"

#include <algorithm>

namespace velmira {

namespace {

constexpr size_t kMaxTitleLength = 64;

// AccountFields::ID_CHARACTERS, as the game's ID and password fields take them.
bool isIdCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
}

// AccountFields::EMAIL_CHARACTERS: the last range runs from '.' to '_' in code order.
bool isEmailCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ' ||
           c == '@' || (c >= '.' && c <= '_');
}

// Empty text fails, and the length cap lets callers bound the value before converting it.
bool isDigits(std::string_view text, size_t maxDigits) {
    return !text.empty() && text.size() <= maxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True for exactly count numbers. With count 3, "1,2,3" passes, while "1,,3" and "1,2," fail on an
// empty piece.
bool isNumberGroup(std::string_view piece, size_t count) {
    size_t found = 0;
    while (true) {
        size_t comma = piece.find(',');
        if (!isDigits(piece.substr(0, comma), LookCode::MAX_INDEX_DIGITS)) {
            return false;
        }
        ++found;
        if (comma == std::string_view::npos) {
            return found == count;
        }
        piece = piece.substr(comma + 1);
    }
}

} // namespace

bool FieldRules::isId(std::string_view text) {
    return text.size() >= AccountFields::MIN_CHARS && text.size() <= AccountFields::MAX_CHARS &&
           std::all_of(text.begin(), text.end(), isIdCharacter);
}

bool FieldRules::isPassword(std::string_view text) {
    return isId(text);
}

bool FieldRules::isEmail(std::string_view text) {
    return text.size() <= AccountFields::EMAIL_MAX_CHARS &&
           std::all_of(text.begin(), text.end(), isEmailCharacter) &&
           AccountFields::emailFault(text) == AccountFields::EmailFault::None;
}

bool FieldRules::isLookCode(std::string_view text) {
    static constexpr size_t kGroupSizes[] = {1, LookCode::UPPER_SLOTS, LookCode::LOWER_SLOTS,
                                             LookCode::ETC_SLOTS};
    for (size_t i = 0; i < 4; ++i) {
        size_t hash = text.find('#');
        bool last = i == 3;
        // A '#' must follow each of the first three groups and none may follow the fourth, so too
        // few or too many groups both fail here.
        if (last != (hash == std::string_view::npos)) {
            return false;
        }
        if (!isNumberGroup(text.substr(0, hash), kGroupSizes[i])) {
            return false;
        }
        text = last ? std::string_view() : text.substr(hash + 1);
    }
    return true;
}

bool FieldRules::isTitle(std::string_view text) {
    // The byte is taken as unsigned so that bytes from 0x80 up, as in UTF-8 text, are not negative
    // and pass. An empty title passes too.
    return text.size() <= kMaxTitleLength &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; }) &&
           text.find(ListLayout::FIELD_SEPARATOR) == std::string_view::npos;
}

std::optional<int64_t> FieldRules::number(std::string_view text) {
    // Eighteen digits stay below the int64_t maximum of 9223372036854775807, so the loop cannot
    // overflow.
    if (!isDigits(text, 18)) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
    }
    return value;
}

} // namespace velmira
