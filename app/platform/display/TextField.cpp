/*
 * Keeps a field's text as UTF-8 and lets typing edit it at the end, one code point at a time.
 * Typed input passes the character filter and the length limit and then sends a change event;
 * setText skips all three, so code can store text that typing could not produce.
 */
#include "platform/display/TextField.h"

#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"
#include "platform/display/Utf8.h"

namespace velmira {

TextField::TextField(double width, double height, TextFormat format)
    : boxWidth_(width), boxHeight_(height), format_(std::move(format)) {}

void TextField::setText(std::string text) {
    changeTo(text_, text);
}

std::string TextField::displayText() const {
    return displayAsPassword_ ? std::string(utf8::length(text_), '*') : text_;
}

int TextField::length() const {
    return static_cast<int>(utf8::length(text_));
}

void TextField::setBoxSize(double width, double height) {
    if (boxWidth_ != width || boxHeight_ != height) {
        boxWidth_ = width;
        boxHeight_ = height;
        markChanged();
    }
}

void TextField::setFormat(TextFormat format) {
    changeTo(format_, format);
}

void TextField::setDisplayAsPassword(bool masked) {
    changeTo(displayAsPassword_, masked);
}

bool TextField::admits(char32_t c) const {
    if (c == U'\n') {
        return format_.multiline && whitelist_.admits(c);
    }
    // Control characters and DEL are refused even when the whitelist is empty and admits
    // everything.
    return c >= 0x20 && c != 0x7F && whitelist_.admits(c);
}

bool TextField::insertText(const std::string& utf8) {
    std::u32string current = utf8::decode(text_);
    std::size_t before = current.size();
    for (char32_t c : utf8::decode(utf8)) {
        // The limit counts code points, not bytes: with a limit of 5 and four characters present,
        // typing "ab" adds only the a.
        if (maxChars_ > 0 && current.size() >= static_cast<std::size_t>(maxChars_)) {
            break;
        }
        if (admits(c)) {
            current += c;
        }
    }
    if (current.size() == before) {
        return false;
    }
    // The text is stored before the event goes out, so listeners read the new value.
    setText(utf8::encode(current));
    typed();
    return true;
}

bool TextField::backspace() {
    if (text_.empty()) {
        return false;
    }
    setText(utf8::dropLast(text_));
    typed();
    return true;
}

void TextField::typed() {
    Event change(events::Change, true);
    dispatchEvent(change);
}

bool TextField::hasFocus() const {
    Stage* s = stage();
    return s != nullptr && s->focus() == this;
}

std::optional<Rect> TextField::ownBounds() const {
    return Rect{0, 0, boxWidth_, boxHeight_};
}

} // namespace velmira
