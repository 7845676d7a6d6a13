#include "common/FormCodec.h"

#include "common/HexDigit.h"

#include <array>

namespace velmira {

namespace {

constexpr bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

// List replies are tens of kilobytes of escaped text, so the test is one load a byte.
constexpr std::array<bool, 256> kUnreserved = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<size_t>(c)] = isUnreserved(static_cast<unsigned char>(c));
    }
    return table;
}();

// Appends `text` escaped, written in place into room for the worst case.
void appendEscaped(std::string& out, std::string_view text) {
    static const char digits[] = "0123456789ABCDEF";
    const size_t start = out.size();
    out.resize(start + text.size() * 3);
    char* p = out.data() + start;
    for (unsigned char c : text) {
        if (kUnreserved[c]) {
            *p++ = static_cast<char>(c);
        } else {
            p[0] = '%';
            p[1] = digits[c >> 4];
            p[2] = digits[c & 15];
            p += 3;
        }
    }
    out.resize(static_cast<size_t>(p - out.data()));
}

// The byte of the escape at text[at] ('%' and two hex digits), or -1 when it is broken.
int escapedByte(std::string_view text, size_t at) {
    if (at + 2 >= text.size()) {
        return -1;
    }
    const int high = hexDigit(text[at + 1]);
    const int low = hexDigit(text[at + 2]);
    return high < 0 || low < 0 ? -1 : high * 16 + low;
}

// Unescapes `text`; a broken escape is kept as it stands when `lenient`, else it fails the text.
std::optional<std::string> unescaped(std::string_view text, bool lenient) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c != '%') {
            out += c;
        } else if (const int byte = escapedByte(text, i); byte >= 0) {
            out += static_cast<char>(byte);
            i += 2;
        } else if (lenient) {
            out += c;
        } else {
            return std::nullopt;
        }
    }
    return out;
}

// Splits at '&' and each pair at its first '='; a pair without '=' has the empty value, empty pairs are
// skipped.
std::optional<FormVars> decoded(std::string_view body, bool lenient) {
    FormVars vars;
    while (!body.empty()) {
        const size_t amp = body.find('&');
        const std::string_view pair = body.substr(0, amp);
        body = amp == std::string_view::npos ? std::string_view() : body.substr(amp + 1);
        if (pair.empty()) {
            continue;
        }
        const size_t eq = pair.find('=');
        auto name = unescaped(pair.substr(0, eq), lenient);
        auto value =
            unescaped(eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), lenient);
        if (!name || !value) {
            return std::nullopt;
        }
        vars[std::move(*name)] = std::move(*value);
    }
    return vars;
}

} // namespace

std::string FormCodec::escape(std::string_view text) {
    std::string out;
    appendEscaped(out, text);
    return out;
}

std::string FormCodec::encode(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty()) {
            out += '&';
        }
        appendEscaped(out, name);
        out += '=';
        appendEscaped(out, value);
    }
    return out;
}

std::optional<FormVars> FormCodec::decodeStrict(std::string_view body) {
    return decoded(body, false);
}

std::optional<std::string> FormCodec::unescapeStrict(std::string_view text) {
    return unescaped(text, false);
}

FormVars FormCodec::decode(std::string_view body) {
    return *decoded(body, true);
}

std::string FormCodec::unescape(std::string_view text) {
    return *unescaped(text, true);
}

} // namespace velmira
