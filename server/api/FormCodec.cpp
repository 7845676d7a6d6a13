/*
 * Converts between form-encoded text and name/value pairs. decode cuts the body at its separators
 * first and unescapes the pieces afterwards, so an escaped '&' or '=' inside a value stays data.
 * encode does the reverse, escaping names and values before joining them.
 */
#include "api/FormCodec.h"

#include "common/HexDigit.h"

namespace velmira {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

} // namespace

std::optional<std::string> FormCodec::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%') {
            // Both hex digits must be present: "%4" at the end of the text is rejected.
            if (i + 2 >= text.size()) {
                return std::nullopt;
            }
            int high = hexDigit(text[i + 1]);
            int low = hexDigit(text[i + 2]);
            if (high < 0 || low < 0) {
                return std::nullopt;
            }
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are skipped here, the '%'
            // by the loop itself.
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::optional<Form> FormCodec::decode(std::string_view body) {
    Form form;
    while (!body.empty()) {
        size_t amp = body.find('&');
        std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        // Only the first '=' splits, so "a=b=c" reads as a with the value "b=c".
        size_t eq = pair.find('=');
        auto name = unescape(pair.substr(0, eq));
        auto value = unescape(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1));
        if (!name || !value) {
            return std::nullopt;
        }
        // If a name occurs twice, the last value wins.
        form[*name] = *value;
    }
    return form;
}

std::string FormCodec::escape(std::string_view text) {
    // List replies are tens of kilobytes of escaped text: write into a buffer
    // sized for the worst case instead of appending a character at a time.
    static const char digits[] = "0123456789ABCDEF";
    std::string out(text.size() * 3, '\0');
    char* p = out.data();
    // Unsigned, so that c >> 4 is a valid index for high bytes: 0xE9 gives digits 14 and 9, "%E9".
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            *p++ = static_cast<char>(c);
        } else {
            p[0] = '%';
            p[1] = digits[c >> 4];
            p[2] = digits[c & 15];
            p += 3;
        }
    }
    // Cuts off the part of the worst-case buffer that was not used.
    out.resize(static_cast<size_t>(p - out.data()));
    return out;
}

std::string FormCodec::encode(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        out += escape(name);
        out += '=';
        out += escape(value);
    }
    return out;
}

} // namespace velmira
