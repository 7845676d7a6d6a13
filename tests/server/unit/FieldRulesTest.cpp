/*
 * Runs tables of sample strings through the static checks for ids, passwords, emails, look codes,
 * numbers and titles. The checks depend on nothing but the text, so rows can be added in any
 * order. Rows are tested with EXPECT and print their text, so one bad row doesn't hide the rest.
 */
#include "api/FieldRules.h"

#include <gtest/gtest.h>

using velmira::FieldRules;

TEST(FieldRules, IdsAndPasswords) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The accepted texts have four to eight characters from lower-case letters, digits and spaces.
    // The row with \xc3\xa9 and the one ending in a newline are both four bytes long, so it is
    // their characters that fail, not their length.
    const Case cases[] = {
        {"abcd", true},  {"abc", false}, {"abcdefgh", true},    {"abcdefghi", false},
        {"ab d", true},  {"    ", true}, {"0123", true},        {"Abcd", false},
        {"ab-d", false}, {"", false},    {"ab\xc3\xa9", false}, {"abc\n", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldRules::isId(c.text), c.valid) << '"' << c.text << '"';
        EXPECT_EQ(FieldRules::isPassword(c.text), c.valid) << '"' << c.text << '"';
    }
}

TEST(FieldRules, EmailFollowsTheGameCheck) {
    struct Case {
        const char* text;
        bool valid;
    };
    // One dot anywhere satisfies the dot rule, even before the @, but a dot may not touch the @ on
    // its right side or follow it directly. The last row is 18 characters, well inside the limit
    // of 30, and fails for its line break, which in a mail would start another header line.
    const Case cases[] = {
        {"kim@ex.com", true},
        {"", false},
        {"kim @ex.com", false},                     // space
        {"kimex.com", false},                       // no @
        {"k@m@ex.com", false},                      // two @
        {"kim@excom", false},                       // no .
        {"kim@.ex.com", false},                     // @ then .
        {"a.b@.com", false},                        // @. also with a . before it
        {"@ex.com", false},                         // nothing before @
        {"kim@ex.", false},                         // ends in .
        {"kim@ex.c", false},                        // one character after the last .
        {"kim@ex.co", true},                        // two
        {"k.im@excom", true},                       // only . before the @
        {"K/I_M@EX.COM", true},                     // / and _ are in the field's alphabet
        {"kim-lee@ex.com", false},                  // - is not
        {"abcdefghij@abcdefghij.abcdefg", true},    // 29 characters
        {"abcdefghij@abcdefghij.abcdefgh", true},   // 30
        {"abcdefghij@abcdefghij.abcdefghi", false}, // 31
        {"kim@ex.com\r\nBcc: x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldRules::isEmail(c.text), c.valid) << c.text;
    }
}

TEST(FieldRules, LookCodes) {
    struct Case {
        const char* text;
        bool valid;
    };
    // A code is four pieces split by '#', holding 1, 4, 3 and 5 comma-separated indices. Two-digit
    // indices such as 12 pass, while seven digits are refused.
    const Case cases[] = {
        {"0#0,0,0,0#0,0,0#0,0,0,0,0", true},
        {"0#3,5,0,0#2,0,1#0,4,0,0,0", true},
        {"0#12,5,0,0#2,0,1#0,4,0,0,10", true},
        {"0#0,0,0#0,0,0#0,0,0,0,0", false},     // three upper items
        {"0#0,0,0,0#0,0,0#0,0,0,0,0,0", false}, // six etc items
        {"0#0,0,0,0#0,0,0", false},             // three pieces
        {"0#0,0,0,0#0,0,0#0,0,0,0,0#", false},  // trailing #
        {"0#0,0,0,0#0,0,0#0,0,0,0,", false},    // empty entry
        {"0#0,-1,0,0#0,0,0#0,0,0,0,0", false},  // negative
        {"0#0,a,0,0#0,0,0#0,0,0,0,0", false},   // not a number
        {"0,1#0,0,0,0#0,0,0#0,0,0,0,0", false}, // two character indices
        {"#0,0,0,0#0,0,0#0,0,0,0,0", false},
        {"0#0,0,0,0#0,0,0#0,0,0,0,1234567", false}, // absurdly large index
        {"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FieldRules::isLookCode(c.text), c.valid) << c.text;
    }
}

TEST(FieldRules, NumbersAndTitles) {
    EXPECT_EQ(FieldRules::number("0"), 0);
    EXPECT_EQ(FieldRules::number("100"), 100);
    // Without its zeros this is 123456789012345678, which fits in 64 bits, yet the text is
    // refused: leading zeros don't excuse a long number.
    EXPECT_EQ(FieldRules::number("000123456789012345678"), std::nullopt);
    // Just bare digits count. Library parsers such as strtol would take the sign or the leading
    // space.
    for (const char* bad : {"", "-1", "+1", " 1", "1.5", "1e3", "0x10"}) {
        EXPECT_EQ(FieldRules::number(bad), std::nullopt) << bad;
    }
    EXPECT_TRUE(FieldRules::isTitle("Sorvane"));
    EXPECT_TRUE(FieldRules::isTitle(""));
    // This title contains quorin_velmira, the separator between list fields, and would be read as
    // two fields in a list reply.
    EXPECT_FALSE(FieldRules::isTitle("Sorvanequorin_velmiraX"));
    EXPECT_FALSE(FieldRules::isTitle("line\nbreak"));
    EXPECT_FALSE(FieldRules::isTitle(std::string(65, 'a')));
}
