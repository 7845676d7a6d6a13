/*
 * Walks a line once with a single index that the helpers move forward, skipping blanks and
 * collecting quoted or bare words until the line or a comment ends it. On a bad escape or an open
 * quote it stops with a message, and words read so far stay in the list.
 */
#include "platform/automation/ScriptTokenizer.h"

#include "common/HexDigit.h"

namespace velmira {

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Enters with `i` on the backslash and leaves it on the escape's last character, because the loop
// in readQuoted steps past that one itself.
bool readEscape(const std::string& line, size_t& i, std::string& word, std::string& error) {
    if (i + 1 >= line.size()) {
        error = "a \\ ends the line";
        return false;
    }
    char c = line[++i];
    switch (c) {
    case 'n':
        word += '\n';
        return true;
    case 't':
        word += '\t';
        return true;
    case 'r':
        word += '\r';
        return true;
    case '"':
    case '\\':
    case '\'':
        word += c;
        return true;
    case 'x':
        if (i + 2 < line.size() && hexDigit(line[i + 1]) >= 0 && hexDigit(line[i + 2]) >= 0) {
            // For \x41 this is 4 * 16 + 1 = 65, the letter A.
            word += static_cast<char>(hexDigit(line[i + 1]) * 16 + hexDigit(line[i + 2]));
            i += 2;
            return true;
        }
        error = "\\x needs two hex digits";
        return false;
    default:
        error = std::string("unknown escape \\") + c;
        return false;
    }
}

bool readQuoted(const std::string& line, size_t& i, std::string& word, std::string& error) {
    for (++i; i < line.size(); ++i) {
        if (line[i] == '"') {
            ++i;
            return true;
        }
        if (line[i] == '\\') {
            if (!readEscape(line, i, word, error))
                return false;
        } else {
            word += line[i];
        }
    }
    error = "a quoted word is not closed";
    return false;
}

} // namespace

bool ScriptTokenizer::split(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0;
    while (i < line.size()) {
        if (isSpace(line[i])) {
            ++i;
            continue;
        }
        if (line[i] == '#')
            break;
        std::string word;
        if (line[i] == '"') {
            if (!readQuoted(line, i, word, error))
                return false;
        } else {
            // A bare word runs to the next blank and takes everything literally, so a#b is one
            // word and a backslash stays a backslash.
            while (i < line.size() && !isSpace(line[i]))
                word += line[i++];
        }
        // A quoted "" is kept as an empty word.
        words.push_back(std::move(word));
    }
    return true;
}

} // namespace velmira
