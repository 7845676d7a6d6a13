/*
 * Covers text entry from the character filter up to the focused field. The Whitelist decides on
 * single characters; a TextField applies it, together with a maximum length, to typed text but not
 * to text set by code. The stage passes typing and Backspace to the field that has the focus,
 * which a tap can give and which is lost when the field leaves the stage or stops being an input
 * field.
 */
#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/display/Whitelist.h"

#include <gtest/gtest.h>

#include <string>

namespace velmira {
namespace {

// A hyphen between two characters makes a range, and at either end it stands for itself. In
// "a-c-e" the range a-c is complete before the second hyphen, so that hyphen and "e" are single
// characters. A backward range such as "z-a" admits nothing. A space in the notation is an
// admitted character, not a separator.
TEST(Whitelist, ReadsRangesAndSingleCharactersLeftToRight) {
    struct Case {
        const char* notation;
        const char* admitted;
        const char* refused;
    } cases[] = {
        {"a-z 0-9", "abcxyz 0189", "ABZ-_@./:\t"},
        // "." to "_" is one range: it holds "/", ":" … "@" … "[", "\", "]", "^", "_" but not "-".
        {"A-Z a-z 0-9 @.-_", "AZaz09 @./:;<=>?[\\]^_", "-`{|}~!#$%&'()*+,\""},
        {"-a", "-a", "b"},
        {"a-", "a-", "b"},
        {"z-a", "", "azm"},
        {"a-c-e", "abc-e", "d"},
    };
    for (const Case& c : cases) {
        Whitelist list(c.notation);
        for (const char* p = c.admitted; *p != '\0'; ++p) {
            // Goes through unsigned char so that a byte above 127 could not turn negative before
            // it is widened.
            EXPECT_TRUE(list.admits(static_cast<unsigned char>(*p)))
                << c.notation << " admits '" << *p << "'";
        }
        for (const char* p = c.refused; *p != '\0'; ++p) {
            EXPECT_FALSE(list.admits(static_cast<unsigned char>(*p)))
                << c.notation << " refuses '" << *p << "'";
        }
    }
}

TEST(Whitelist, EmptyNotationAdmitsEverything) {
    // An empty notation means no restriction, in contrast to "z-a", which is not empty and refuses
    // what it is asked.
    Whitelist any("");
    EXPECT_TRUE(any.empty());
    EXPECT_TRUE(any.admits(U'-'));
    EXPECT_TRUE(any.admits(U'\u00e9'));
}

// An empty notation leaves the characters unrestricted, and a maximum of 0 means no limit.
std::shared_ptr<TextField> inputField(const char* notation, int maxChars) {
    auto field = std::make_shared<TextField>(300, 40, TextFormat{});
    field->setInput(true);
    field->setRestrict(notation);
    field->setMaxChars(maxChars);
    return field;
}

TEST(TextFieldTyping, AppliesWhitelistAndMaximumLengthPerCharacter) {
    struct Case {
        const char* what;
        const char* notation;
        int maxChars;
        const char* typed;
        const char* expected;
    } cases[] = {
        {"ID field drops capitals and symbols", "a-z 0-9", 8, "Kim-01!", "im01"},
        {"ID field stops at eight", "a-z 0-9", 8, "abcdefghij", "abcdefgh"},
        {"space counts as a character", "a-z 0-9", 8, "ab cd ef gh", "ab cd ef"},
        {"e-mail field keeps slash and underscore, drops the hyphen", "A-Z a-z 0-9 @.-_", 30,
         "Kim-Lee/x_y@mail.com", "KimLee/x_y@mail.com"},
        {"e-mail field stops at thirty", "A-Z a-z 0-9 @.-_", 30, "abcdefghijklmnopqrstuvwxyz0123456789",
         "abcdefghijklmnopqrstuvwxyz0123"},
        {"no limit, no whitelist", "", 0, "any-thing at All!", "any-thing at All!"},
        {"characters count, not bytes", "", 3, "\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
         "\xc3\xa9\xc3\xa9\xc3\xa9"},
        {"a single-line field takes no line breaks or control characters", "", 0, "a\nb\tc\x7f", "abc"},
    };
    for (const Case& c : cases) {
        auto field = inputField(c.notation, c.maxChars);
        // The whole string goes in at once, but each character is judged alone: "Kim-01!" loses K,
        // the hyphen and the exclamation mark and leaves "im01". Length counts characters, so
        // three two-byte letters fill a limit of 3.
        field->insertText(c.typed);
        EXPECT_EQ(field->text(), c.expected) << c.what;
    }
}

TEST(TextFieldTyping, TypingAtTheLimitOrRefusedChangesNothing) {
    auto field = inputField("a-z 0-9", 4);
    // The result tells whether the text changed, so a full field and a refused character both give
    // false.
    EXPECT_TRUE(field->insertText("abcd"));
    EXPECT_FALSE(field->insertText("e"));
    EXPECT_FALSE(field->insertText("-"));
    EXPECT_EQ(field->text(), "abcd");
}

TEST(TextFieldTyping, BackspaceRemovesOneCharacter) {
    auto field = inputField("", 0);
    // Two characters in three bytes: the first backspace has to take both bytes of the last
    // letter, or the text would end in half a character.
    field->insertText("a\xc3\xa9");
    EXPECT_TRUE(field->backspace());
    EXPECT_EQ(field->text(), "a");
    EXPECT_TRUE(field->backspace());
    EXPECT_FALSE(field->backspace());
    EXPECT_EQ(field->text(), "");
}

TEST(TextFieldTyping, CodeMaySetAnyText) {
    auto field = inputField("a-z", 2);
    // Longer than the limit of 2 and with characters outside a-z: both rules bind typing alone.
    field->setText("Hello-World");
    EXPECT_EQ(field->text(), "Hello-World");
}

TEST(TextFieldMasking, ShowsOneStarPerCharacter) {
    auto field = inputField("", 0);
    field->setDisplayAsPassword(true);
    field->setText("ab c\xc3\xa9");
    // Five characters in six bytes give five stars, the space included. Masking alters what is
    // shown and leaves text() as it is.
    EXPECT_EQ(field->displayText(), "*****");
    EXPECT_EQ(field->text(), "ab c\xc3\xa9");
    field->setDisplayAsPassword(false);
    EXPECT_EQ(field->displayText(), "ab c\xc3\xa9");
}

class FocusedTyping : public ::testing::Test {
protected:
    void SetUp() override {
        // Loops over the addresses of the members, which are still null, so that each can be given
        // its field.
        for (auto* field : {&id, &pass}) {
            *field = std::make_shared<TextField>(300, 40, TextFormat{});
            (*field)->setInput(true);
            (*field)->setRestrict("a-z 0-9");
            (*field)->setMaxChars(8);
            stage.addChild(*field);
        }
        // Both fields are 40 high and would otherwise overlap at the origin, with the later one
        // taking the taps.
        pass->setY(100);
        pass->setDisplayAsPassword(true);
    }
    Stage stage{800, 1280};
    std::shared_ptr<TextField> id, pass;
};

TEST_F(FocusedTyping, TapFocusesAFieldAndTypingGoesThere) {
    EXPECT_EQ(stage.focus(), nullptr);
    // No field has the focus yet, so this text goes nowhere.
    stage.textInput("lost");
    stage.pointerDown(10, 110);
    stage.pointerUp(10, 110);
    EXPECT_EQ(stage.focus(), pass.get());
    EXPECT_TRUE(pass->hasFocus());
    stage.textInput("Se1cret!");
    stage.keyDown(Key::Backspace);
    // The whitelist leaves "e1cret" of the typed text, and Backspace then takes the "t".
    EXPECT_EQ(pass->text(), "e1cre");
    EXPECT_EQ(pass->displayText(), "*****");
    EXPECT_EQ(id->text(), "");
}

TEST_F(FocusedTyping, TypingSendsABubblingChange) {
    int changes = 0;
    stage.addEventListener(events::Change, [&](Event& e) {
        EXPECT_EQ(e.target(), id.get());
        ++changes;
    });
    stage.setFocus(id.get());
    stage.textInput("ab");
    stage.textInput("-");
    stage.keyDown(Key::Backspace);
    // "ab" sends one change for the whole insertion, the refused hyphen sends none, and Backspace
    // sends one.
    EXPECT_EQ(changes, 2);
}

TEST_F(FocusedTyping, FocusDropsWhenTheFieldLeavesTheStageOrStopsBeingInput) {
    int focusChanges = 0;
    stage.addEventListener(events::FocusChange, [&](Event&) { ++focusChanges; });
    stage.setFocus(id.get());
    EXPECT_EQ(focusChanges, 1);
    stage.removeChild(id.get());
    EXPECT_EQ(stage.focus(), nullptr);
    stage.textInput("abc");
    // The test's own pointer keeps the removed field alive, so its text can still be checked.
    EXPECT_EQ(id->text(), "");

    stage.setFocus(pass.get());
    pass->setInput(false);
    EXPECT_EQ(stage.focus(), nullptr);
}

TEST_F(FocusedTyping, StaticTextIsNotFocusedByATap) {
    id->setInput(false);
    // The tap is inside the field's box, so it is the missing input flag that keeps the focus
    // away.
    stage.pointerDown(10, 10);
    stage.pointerUp(10, 10);
    EXPECT_EQ(stage.focus(), nullptr);
}

} // namespace
} // namespace velmira
