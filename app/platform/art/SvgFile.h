#pragma once

#include <string>

namespace velmira {

/// One SVG drawing of the art, read as text: its natural size and what the rasteriser would drop.
class SvgFile {
public:
    /// Reads the natural size from the root element's width and height and checks that the file uses
    /// nothing the rasteriser silently drops. On a fault says why. Draws nothing: whether the rasteriser
    /// takes the file is for Library::checkDrawings.
    static bool check(const std::string& text, double& width, double& height, std::string& fault);
};

} // namespace velmira
