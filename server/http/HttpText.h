#pragma once

#include <string>
#include <string_view>

namespace velmira {

// The path of a request target: the query cut off, %XX escapes decoded.
std::string decodedPath(std::string_view target);
// The address a proxy appended to X-Forwarded-For (the last of the list),
// normalised; empty when it is not an address.
std::string lastForwarded(std::string_view list);
const char* reasonPhrase(int status);
// Text from outside made safe for one log line: control and non-ASCII bytes
// become '?', and a long text is cut.
std::string printable(std::string_view text);
// The `result` of a form-encoded reply when it comes first, else "-".
std::string_view resultOf(std::string_view body);

} // namespace velmira
