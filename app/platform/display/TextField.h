#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/TextFormat.h"
#include "platform/display/Whitelist.h"

#include <string>

namespace velmira {

/// A box of text, static or editable. Code sets text freely with setText(); typing goes through
/// insertText() and backspace(), which apply the whitelist and the maximum length per character.
class TextField : public DisplayObject {
public:
    TextField() = default;
    TextField(double width, double height, TextFormat format);

    const char* className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    void setText(std::string text);
    /// The text as it is drawn: one "*" per character while displayAsPassword is on.
    std::string displayText() const;
    /// The number of characters (not bytes) of the text.
    int length() const;

    double boxWidth() const { return boxWidth_; }
    double boxHeight() const { return boxHeight_; }
    void setBoxSize(double width, double height);
    const TextFormat& format() const { return format_; }
    void setFormat(TextFormat format);

    bool isInput() const { return input_; }
    void setInput(bool input) { input_ = input; }
    /// The whitelist in its notation ("a-z 0-9"); empty admits everything.
    void setRestrict(const std::string& notation) { whitelist_ = Whitelist(notation); }
    const Whitelist& restrict() const { return whitelist_; }
    /// 0 means no limit.
    int maxChars() const { return maxChars_; }
    void setMaxChars(int maxChars) { maxChars_ = maxChars < 0 ? 0 : maxChars; }
    bool displayAsPassword() const { return displayAsPassword_; }
    void setDisplayAsPassword(bool masked);

    /// Typing: appends each admitted character of utf8 while there is room. Returns whether the text
    /// changed; a change sends a bubbling "change" event.
    bool insertText(const std::string& utf8);
    /// Typing: removes the last character. Returns whether the text changed.
    bool backspace();

    /// Whether this field holds the stage's keyboard focus.
    bool hasFocus() const;

    std::optional<Rect> ownBounds() const override;
    bool isInteractive() const override { return input_; }

private:
    bool admits(char32_t c) const;
    void typed();

    std::string text_;
    double boxWidth_ = 100;
    double boxHeight_ = 30;
    TextFormat format_;
    bool input_ = false;
    Whitelist whitelist_;
    int maxChars_ = 0;
    bool displayAsPassword_ = false;
};

} // namespace velmira
