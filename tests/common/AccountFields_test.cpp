// The game takes and checks account fields as the server checks them again: what one lets through, the other
// does too.
#include "api/FieldRules.h"
#include "common/AccountFields.h"
#include "platform/display/Whitelist.h"
#include "popups/CredentialRules.h"

#include <gtest/gtest.h>

#include <string>

namespace velmira {
namespace {

// Each byte from 1 to 255 goes to the game as one code point and to the server inside a string, so
// bytes from 128 up must be judged alike too.
TEST(AccountFields, TheGameTakesTheCharactersTheServerAccepts) {
    const Whitelist id{std::string(AccountFields::ID_CHARACTERS)};
    const Whitelist email{std::string(AccountFields::EMAIL_CHARACTERS)};
    for (int byte = 1; byte < 256; ++byte) {
        const char c = static_cast<char>(byte);
        // The byte is repeated to make a whole ID, 'a' being tried as "aaaa". Four must stay a
        // length the ID rule allows, or admitted characters would fail here for their count.
        EXPECT_EQ(id.admits(static_cast<char32_t>(byte)), FieldRules::isId(std::string(4, c))) << byte;
        if (c != ' ' && c != '@') {
            EXPECT_EQ(email.admits(static_cast<char32_t>(byte)),
                      FieldRules::isEmail(std::string("a") + c + "a@b.cd"))
                << byte;
        }
    }
}

TEST(AccountFields, TheGameSendsTheIdsAndAddressesTheServerAccepts) {
    for (const std::string text : {"", "abc", "abcd", "abcdefgh", "ab cd", "    "}) {
        // idCheck gives a true value for a bad ID, hence the '!'. The upper length is compared
        // apart, from the shared MAX_CHARS.
        EXPECT_EQ(!CredentialRules::idCheck(text) && text.size() <= AccountFields::MAX_CHARS,
                  FieldRules::isId(text))
            << '"' << text << '"';
    }
    for (const std::string text : {"", " ", "kim.example.org", "kim@x@example.org", "kim@example", "kim@.org",
                                   "@example.org", "kim@example.", "kim@example.o", "kim@example.or",
                                   "a.b@cd", "kim.lee@localhost", "k/m_x@ex:ample.org"}) {
        EXPECT_EQ(!CredentialRules::emailCheck(text), FieldRules::isEmail(text)) << '"' << text << '"';
    }
}

} // namespace
} // namespace velmira
