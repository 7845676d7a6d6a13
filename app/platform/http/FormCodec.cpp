/*
 * Writes and reads form-encoded text. encode escapes names and values before joining them, and
 * decode splits at the separators before unescaping, so "&" and "=" can occur inside either.
 * Escaping works byte by byte and needs no knowledge of UTF-8.
 */
#include "platform/http/FormCodec.h"

#include "common/HexDigit.h"

namespace velmira {

namespace {

bool isUnreserved(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '*';
}

} // namespace

std::string FormCodec::escape(const std::string& text) {
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // The unsigned type keeps c >> 4 within 0 to 15 for bytes above 0x7F; the bytes C3 A9 become
    // "%C3%A9".
    for (unsigned char c : text) {
        if (isUnreserved(c)) {
            out += static_cast<char>(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 15];
        }
    }
    return out;
}

std::string FormCodec::unescape(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            // "%2B" gives 2 * 16 + 11 = 43, a plus sign. It goes straight to the output, so it is
            // not turned into a space.
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::string FormCodec::encode(const FormFields& fields) {
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out += '&';
        out += escape(name);
        out += '=';
        out += escape(value);
    }
    return out;
}

FormVars FormCodec::decode(const std::string& body) {
    FormVars vars;
    size_t start = 0;
    // After the last pair start is body.size() + 1, which ends the loop. An empty body makes one
    // pass with an empty pair and adds nothing.
    while (start <= body.size()) {
        size_t end = body.find('&', start);
        if (end == std::string::npos)
            end = body.size();
        std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first "=" separates: "a=b=c" gives a the value "b=c".
            size_t eq = pair.find('=');
            if (eq == std::string::npos)
                vars[unescape(pair)] = "";
            else
                vars[unescape(pair.substr(0, eq))] = unescape(pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return vars;
}

} // namespace velmira
