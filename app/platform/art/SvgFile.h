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
    /// Only the natural size, from the beginning of the file up to the root element's end.
    static bool size(const std::string& head, double& width, double& height, std::string& fault);
    /// The drawing as it would be rasterised at width × height pixels, cut down to the part x, y, w, h of
    /// those pixels: an SVG of its own, to be rasterised at w × h, so that the pixels nobody sees are never
    /// drawn. Empty when the root element cannot be read.
    static std::string part(const std::string& text, int width, int height, int x, int y, int w, int h);
};

} // namespace velmira
