#pragma once

#include <string>

namespace velmira::utf8 {

/// Code points of a UTF-8 text; a malformed sequence becomes U+FFFD.
std::u32string decode(const std::string& text);
std::string encode(const std::u32string& codePoints);
/// The number of code points.
std::size_t length(const std::string& text);
/// The text without its last code point.
std::string dropLast(const std::string& text);

} // namespace velmira::utf8
