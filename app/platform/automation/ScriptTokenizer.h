#pragma once

#include <string>
#include <vector>

namespace velmira {

/// Splits one automation script line into words. "#" outside quotes starts a comment; a double-quoted
/// word may hold spaces and takes C escapes (\n \t \r \" \\ \xHH).
class ScriptTokenizer {
public:
    static bool split(const std::string& line, std::vector<std::string>& words, std::string& error);
};

} // namespace velmira
