/*
 * Treats an SVG drawing as plain text, using string searches in place of an XML parser. One helper
 * cuts out the root's opening tag, and both the size check and the cropping read their attributes
 * from that copy. Cropping rewrites only this tag and leaves the shapes as they are. Nothing is
 * kept between calls.
 */
#include "platform/art/SvgFile.h"

#include <cstdio>
#include <cstdlib>

namespace velmira {

namespace {

// The blank at the front of the key keeps "width" from matching inside "stroke-width". The number
// must be followed by a quote or by px, so "48" and "48px" both give 48 while "50%" and "3em" are
// refused, as are zero and negative sizes.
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

// The root element's opening tag up to its '>', blanks made spaces; empty without one.
std::string rootElement(const std::string& text, size_t& open, size_t& close) {
    open = text.find("<svg");
    close = open == std::string::npos ? open : text.find('>', open);
    if (close == std::string::npos)
        return "";
    std::string root = text.substr(open, close - open);
    // Swapping characters one for one gives the attribute searches a single separator to look for
    // and leaves the tag's length unchanged.
    for (char& c : root) {
        if (c == '\n' || c == '\t' || c == '\r')
            c = ' ';
    }
    return root;
}

void dropAttribute(std::string& root, const char* name) {
    size_t at = root.find(std::string(" ") + name + "=");
    if (at == std::string::npos)
        return;
    // Skips the leading blank, the name and the equals sign: 7 characters for "width", which lands
    // on the opening quote.
    size_t quote = at + std::string(name).size() + 2;
    if (quote >= root.size())
        return;
    size_t end = root.find(root[quote], quote + 1);
    if (end != std::string::npos)
        root.erase(at, end + 1 - at);
}

bool viewBox(const std::string& root, double box[4]) {
    size_t at = root.find(" viewBox=");
    if (at == std::string::npos)
        return false;
    const char* p = root.c_str() + at + 10;
    for (int i = 0; i < 4; ++i) {
        while (*p == ' ' || *p == ',')
            ++p;
        char* end = nullptr;
        box[i] = std::strtod(p, &end);
        if (end == p)
            return false;
        p = end;
    }
    // A box without width or height would leave part() with no drawing units to spread over the
    // pixels.
    return box[2] > 0 && box[3] > 0;
}

std::string number(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6f", v);
    return text;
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

bool SvgFile::size(const std::string& head, double& width, double& height, std::string& fault) {
    size_t open = 0, close = 0;
    std::string root = rootElement(head, open, close);
    if (root.empty()) {
        fault = "no complete <svg> element";
        return false;
    }
    if (!rootAttribute(root, "width", width) || !rootAttribute(root, "height", height)) {
        fault = "the <svg> element needs plain numeric width and height";
        return false;
    }
    return true;
}

bool SvgFile::check(const std::string& text, double& width, double& height, std::string& fault) {
    // size() needs only the opening tag, so a drawing cut off further down is caught here.
    if (text.find("</svg>") == std::string::npos) {
        fault = "no complete <svg> element";
        return false;
    }
    if (!size(text, width, height, fault))
        return false;
    if (const char* feature = unsupportedFeature(text)) {
        fault = std::string("uses ") + feature;
        return false;
    }
    return true;
}

// The new root keeps the drawing's scale in both directions: its size in drawing units is the part's
// pixels at the old scale, and its viewBox the part of the old one those pixels show.
std::string SvgFile::part(const std::string& text, int width, int height, int x, int y, int w, int h) {
    size_t open = 0, close = 0;
    std::string root = rootElement(text, open, close);
    double naturalW = 0, naturalH = 0;
    if (root.empty() || width <= 0 || height <= 0 || !rootAttribute(root, "width", naturalW) ||
        !rootAttribute(root, "height", naturalH))
        return "";
    // Without a viewBox, one drawing unit is one natural pixel, counted from 0,0; a viewBox that
    // is present but unreadable gives up instead of falling back to this.
    double box[4] = {0, 0, naturalW, naturalH};
    if (root.find(" viewBox=") != std::string::npos && !viewBox(root, box))
        return "";
    // The old values have to go first, since XML forbids the same attribute twice in one tag.
    for (const char* name : {"width", "height", "viewBox", "preserveAspectRatio"})
        dropAttribute(root, name);
    // For a 100 × 50 drawing without a viewBox, shown at 200 × 100, a pixel is 0.5 units; the part
    // 50, 20, 40, 10 gets width 20, height 5 and viewBox "25 10 20 5".
    const double unitsX = box[2] / width, unitsY = box[3] / height;
    root += " width=\"" + number(w * naturalW / width) + "\" height=\"" + number(h * naturalH / height) +
            "\" viewBox=\"" + number(box[0] + x * unitsX) + " " + number(box[1] + y * unitsY) + " " +
            number(w * unitsX) + " " + number(h * unitsY) + "\" preserveAspectRatio=\"none\"";
    // close is the index of the '>' that root leaves out, so the tail supplies it.
    return text.substr(0, open) + root + text.substr(close);
}

} // namespace velmira
