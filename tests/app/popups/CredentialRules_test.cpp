/*
 * Feeds tables of input to CredentialRules directly, with no game or popup around it. A check
 * returns an outcome with a key and a text, or an empty one when the input passes; the tables
 * compare the keys and a few extra lines compare the texts with MESSAGE. The last test takes the
 * other half, the setUp that prepares a TextField for its kind of input, and types into it.
 */
#include "platform/display/TextField.h"
#include "popups/CredentialRules.h"
#include "state/MESSAGE.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

struct Case {
    std::string text;
    std::string key; // empty: the check passes
};

// An outcome that tests false means the input passed, and it becomes the empty string so that it
// can stand in a table beside the keys.
std::string keyOf(const CredentialRules::Outcome& outcome) {
    return outcome ? outcome->key : "";
}

TEST(CredentialRules, IdCheck) {
    // Four characters are enough and spaces count as characters, so "ab c" and four spaces pass
    // while "abc" is short.
    const Case cases[] = {
        {"", "ID_BLANK"}, {"a", "ID_SHORT"}, {"abc", "ID_SHORT"}, {"ab c", ""},
        {"    ", ""},     {"abcd", ""},      {"kim12345", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(CredentialRules::idCheck(c.text)), c.key) << '"' << c.text << '"';
    }
    EXPECT_EQ(CredentialRules::idCheck("")->text, MESSAGE::ID_BLANK);
    EXPECT_EQ(CredentialRules::idCheck("ab")->text, MESSAGE::ID_SHORT);
}

TEST(CredentialRules, PassCheck) {
    const Case cases[] = {
        {"", "PASS_BLANK"}, {"123", "PASS_SHORT"}, {"1 3", "PASS_SHORT"}, {"1 34", ""}, {"12345678", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(CredentialRules::passCheck(c.text)), c.key) << '"' << c.text << '"';
    }
    EXPECT_EQ(CredentialRules::passCheck("")->text, MESSAGE::PASS_BLANK);
}

TEST(CredentialRules, PassPairCheck) {
    struct PairCase {
        std::string first, second, key;
    };
    // The first password is judged completely before the second is looked at: "abc" with a blank
    // second gives PASS_0_SHORT. The comparison comes last and is exact, so a trailing space makes
    // a mismatch.
    const PairCase cases[] = {
        {"", "", "PASS_0_BLANK"},
        {"", "abcd", "PASS_0_BLANK"},
        {"abc", "", "PASS_0_SHORT"},
        {"abcd", "", "PASS_1_BLANK"},
        {"abcd", "abc", "PASS_1_SHORT"},
        {"abcd", "abce", "PASS_NOT_COMPARE"},
        {"abcd1", "abcd2", "PASS_NOT_COMPARE"},
        {"abcd", "abcd ", "PASS_NOT_COMPARE"},
        {"abcd", "abcd", ""},
        {"ab cd", "ab cd", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(CredentialRules::passPairCheck(c.first, c.second)), c.key)
            << '"' << c.first << "\" / \"" << c.second << '"';
    }
    EXPECT_EQ(CredentialRules::passPairCheck("abcd", "abce")->text, MESSAGE::PASS_NOT_COMPARE);
    EXPECT_EQ(CredentialRules::passPairCheck("abcd", "ab")->text, MESSAGE::PASS_1_SHORT);
}

TEST(CredentialRules, EmailCheck) {
    const Case cases[] = {
        {"", "EMAIL_BLANK"},
        {" ", "EMAIL_SPACE"},
        {"a b", "EMAIL_SPACE"},
        {"kim @x@y", "EMAIL_SPACE"},
        {"kim.example.org", "EMAIL_FAIL_AT"},
        {"kim@x@example.org", "EMAIL_FAIL_AT_TWO"},
        {"kim@example", "EMAIL_FAIL_DOT"},
        {"kim@.org", "EMAIL_FAIL_DOT_AT"},
        {"k.im@.org", "EMAIL_FAIL_DOT_AT"},
        {"@.org", "EMAIL_FAIL_DOT_AT"},
        {"@example.org", "EMAIL_FAIL_NEED_AT"},
        {"kim@example.", "EMAIL_FAIL_NEED_DOT_DESC"},
        {"kim@example.o", "EMAIL_FAIL_NEED_DESC"},
        {"kim@example.org.u", "EMAIL_FAIL_NEED_DESC"},
        {"kim@example.or", ""},
        {"kim@example.org", ""},
        {"a.b@cd", ""},
        {"kim.lee@localhost", ""},
        {"k/m_x@ex:ample.org", ""},
        {"KIM@EXAMPLE.ORG", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(keyOf(CredentialRules::emailCheck(c.text)), c.key) << '"' << c.text << '"';
    }
    EXPECT_EQ(CredentialRules::emailCheck("kim@example.o")->text, MESSAGE::EMAIL_FAIL_NEED_DESC);
    EXPECT_EQ(CredentialRules::emailCheck("kim@@example.org")->text, MESSAGE::EMAIL_FAIL_AT_TWO);
}

TEST(CredentialRules, FieldsAcceptOnlyTheirCharactersUpToTheirLength) {
    using Kind = CredentialRules::FieldKind;
    struct TypingCase {
        Kind kind;
        std::string typed, shown;
        bool masked;
    };
    // Characters that are not accepted are dropped first and do not use up length. "ab c-D_12345"
    // loses the hyphen, the D and the underscore, which leaves nine characters, and the limit of
    // eight cuts the 5. An email ends at 30.
    const TypingCase cases[] = {
        {Kind::Id, "Kim lee-9!", "im lee9", false},
        {Kind::Id, "abcdefghij", "abcdefgh", false},
        {Kind::Password, "ab c-D_12345", "ab c1234", true},
        {Kind::Email, "Kim-Lee/x_y@a.b:c;<=>?[\\]^", "KimLee/x_y@a.b:c;<=>?[\\]^", false},
        {Kind::Email, "a{b}c|d~e`f\"g'h,i+j", "abcdefghij", false},
        {Kind::Email, std::string(40, 'x'), std::string(30, 'x'), false},
    };
    for (const auto& c : cases) {
        TextField field;
        // Text from before, to show that setUp also empties the field.
        field.setText("left over");
        CredentialRules::setUp(field, c.kind);
        EXPECT_EQ(field.text(), "");
        EXPECT_TRUE(field.isInput());
        field.insertText(c.typed);
        EXPECT_EQ(field.text(), c.shown) << c.typed;
        EXPECT_EQ(field.displayAsPassword(), c.masked);
        if (c.masked) {
            // One star for each accepted character, so the mask shows the length but not the
            // dropped characters.
            EXPECT_EQ(field.displayText(), std::string(c.shown.size(), '*'));
        }
    }
}

} // namespace
} // namespace velmira
