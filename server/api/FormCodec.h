#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmira {

using Form = std::map<std::string, std::string>;

// application/x-www-form-urlencoded, both ways.
class FormCodec {
public:
    // Null for a body that is not form-encoded (a broken %-escape, a name
    // without '=' is allowed and reads as the empty value).
    static std::optional<Form> decode(std::string_view body);
    static std::string encode(const std::vector<std::pair<std::string, std::string>>& fields);
    static std::string escape(std::string_view text);
    static std::optional<std::string> unescape(std::string_view text);
};

} // namespace velmira
