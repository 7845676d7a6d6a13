#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace velmira {

/// Variables of a form-encoded request body, in the order they are written.
using FormFields = std::vector<std::pair<std::string, std::string>>;
/// Variables decoded from a form-encoded reply; a name given twice keeps its last value.
using FormVars = std::map<std::string, std::string>;

/// application/x-www-form-urlencoded, UTF-8.
class FormCodec {
public:
    static std::string encode(const FormFields& fields);
    static FormVars decode(const std::string& body);
    static std::string escape(const std::string& text);
    /// Malformed escapes ("%G1", a trailing "%") stay as they are.
    static std::string unescape(const std::string& text);
};

} // namespace velmira
