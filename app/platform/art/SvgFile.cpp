#include "platform/art/SvgFile.h"

#include <cstdlib>

namespace velmira {

namespace {

bool rootAttribute(const std::string& root, const char* name, double& out) {
    std::string key = std::string(" ") + name + "=";
    size_t at = root.find(key);
    if (at == std::string::npos)
        return false;
    at += key.size();
    if (at >= root.size() || (root[at] != '"' && root[at] != '\''))
        return false;
    const char* start = root.c_str() + at + 1;
    char* end = nullptr;
    out = std::strtod(start, &end);
    return end != start && (*end == '"' || *end == '\'' || (end[0] == 'p' && end[1] == 'x')) && out > 0;
}

const char* unsupportedFeature(const std::string& text) {
    static const char* const features[][2] = {
        {"<text", "<text> (the loader drops text)"},
        {"<use", "<use> (the loader drops it)"},
        {"clipPath", "clipPath (the loader drops it)"},
        {"rgba(", "rgba() colours (the loader draws them grey)"},
        {"hsl(", "hsl() colours (the loader draws them grey)"},
    };
    for (const auto& f : features) {
        if (text.find(f[0]) != std::string::npos)
            return f[1];
    }
    return nullptr;
}

} // namespace

bool SvgFile::check(const std::string& text, double& width, double& height, std::string& fault) {
    size_t open = text.find("<svg");
    size_t close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos || text.find("</svg>") == std::string::npos) {
        fault = "no complete <svg> element";
        return false;
    }
    std::string root = text.substr(open, close - open);
    for (char& c : root) {
        if (c == '\n' || c == '\t' || c == '\r')
            c = ' ';
    }
    if (!rootAttribute(root, "width", width) || !rootAttribute(root, "height", height)) {
        fault = "the <svg> element needs plain numeric width and height";
        return false;
    }
    if (const char* feature = unsupportedFeature(text)) {
        fault = std::string("uses ") + feature;
        return false;
    }
    return true;
}

} // namespace velmira
