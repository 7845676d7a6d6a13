/*
 * Reads the variables of a server reply as text or as numbers. number() gets the variable through
 * text() and hands it to toNumber(), which trims it, takes off one sign and holds the rest to a
 * strict decimal form before strtod converts it. An absent variable and malformed text both come
 * out as not-a-number, so number() alone does not tell them apart.
 */
#include "net/ServerReply.h"

#include <cstdlib>
#include <limits>

namespace velmira {

namespace {

constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns a count, not an index. Starting at the end of the text gives 0, which is how the "3."
// form gets an empty fraction.
std::size_t digitsFrom(std::string_view text, std::size_t at) {
    std::size_t end = at;
    while (end < text.size() && isDigit(text[end])) {
        ++end;
    }
    return end - at;
}

// Digits with an optional fraction and exponent: "12", "1.5", ".5", "3.", "2e3". No sign, no hex, no "inf".
bool isUnsignedDecimal(std::string_view text) {
    std::size_t at = digitsFrom(text, 0);
    std::size_t mantissa = at;
    if (at < text.size() && text[at] == '.') {
        const std::size_t fraction = digitsFrom(text, at + 1);
        mantissa += fraction;
        at += 1 + fraction;
    }
    // Digits on both sides of the point are counted together, so "3." and ".5" pass while a lone
    // "." fails.
    if (mantissa == 0) {
        return false;
    }
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            ++at;
        }
        const std::size_t exponent = digitsFrom(text, at);
        if (exponent == 0) {
            return false;
        }
        at += exponent;
    }
    // Leftover characters fail the whole text: "12a" stops at index 2 of 3.
    return at == text.size();
}

} // namespace

double ServerReply::toNumber(std::string_view text) {
    text = trimmed(text);
    if (text.empty()) {
        return 0;
    }
    bool negative = false;
    // At most one sign is taken off, so "--5" still starts with a minus and fails the decimal
    // check.
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // strtod alone would also take hex, "inf" and "nan"; this check keeps them out.
    if (!isUnsignedDecimal(text)) {
        return notANumber;
    }
    // By now the text is a plain decimal number (digits, a point, an exponent); strtod reads it whole, giving
    // infinity or 0 where the magnitude is out of range.
    const std::string digits(text);
    char* end = nullptr;
    double value = std::strtod(digits.c_str(), &end);
    if (end != digits.c_str() + digits.size()) {
        return notANumber;
    }
    return negative ? -value : value;
}

double ServerReply::number(const std::string& name) const {
    auto value = text(name);
    return value ? toNumber(*value) : notANumber;
}

std::optional<std::string> ServerReply::text(const std::string& name) const {
    auto found = vars_.find(name);
    if (found == vars_.end()) {
        return std::nullopt;
    }
    return found->second;
}

std::string ServerReply::textOr(const std::string& name, const std::string& absent) const {
    return text(name).value_or(absent);
}

} // namespace velmira
