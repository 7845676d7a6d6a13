/*
 * Converts between UTF-8 bytes and code points. The reading functions all step through the text
 * with decodeOne, so decode, length and dropLast agree on where a character ends, malformed input
 * included.
 */
#include "platform/display/Utf8.h"

namespace velmira::utf8 {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one code point at text[i], moving i past it.
char32_t decodeOne(const std::string& text, std::size_t& i) {
    // Needs i inside the text. The lead byte is consumed at once, so even a malformed byte moves i
    // on and the callers' loops end.
    auto lead = static_cast<unsigned char>(text[i++]);
    int extra = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        return Replacement;
    }
    for (int k = 0; k < extra; ++k) {
        // The offending byte stays unread and starts the next character: E2 41 gives U+FFFD and
        // then "A".
        if (i >= text.size() || !isContinuation(static_cast<unsigned char>(text[i]))) {
            return Replacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    // minimum rejects overlong forms: C0 80 yields 0, which is below 0x80. Surrogates and values
    // past the Unicode range are replaced too.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        return Replacement;
    }
    return cp;
}

void encodeOne(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u32string decode(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        out += decodeOne(text, i);
    }
    return out;
}

std::string encode(const std::u32string& codePoints) {
    std::string out;
    for (char32_t cp : codePoints) {
        encodeOne(cp, out);
    }
    return out;
}

std::size_t length(const std::string& text) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();) {
        decodeOne(text, i);
        ++count;
    }
    return count;
}

std::string dropLast(const std::string& text) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Ends on the first byte of the last code point, so a multi-byte character is removed
        // whole. Empty text leaves start at 0 and gives empty text.
        start = i;
        decodeOne(text, i);
    }
    return text.substr(0, start);
}

} // namespace velmira::utf8
