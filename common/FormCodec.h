#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmira {

// Variables to form-encode, in the order they are written.
using FormFields = std::vector<std::pair<std::string, std::string>>;
// Decoded variables; a name given twice keeps its last value.
using FormVars = std::map<std::string, std::string>;

// application/x-www-form-urlencoded, UTF-8, as the game and the content server speak it.
//
// Writing escapes every byte but letters, digits and "-._~", the space included ("%20"), so that a body reads
// the same to a form decoder and to a plain percent decoder, and a '+' in it is never a space in disguise.
// Reading takes '+' as a space and any other byte as it stands, so bodies from other form writers (a '+'
// for a space, a bare '*') read as they were meant.
class FormCodec {
public:
    static std::string encode(const FormFields& fields);
    static std::string escape(std::string_view text);

    // For what the server receives: a broken escape ("%", "%4", "%zz") refuses the whole body.
    static std::optional<FormVars> decodeStrict(std::string_view body);
    static std::optional<std::string> unescapeStrict(std::string_view text);

    // For what the game receives: a broken escape stays as it stands, and any body decodes.
    static FormVars decode(std::string_view body);
    static std::string unescape(std::string_view text);
};

} // namespace velmira
