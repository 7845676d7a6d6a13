#pragma once

#include <string>

struct SDL_Surface;

namespace velmira {

/// One SVG drawing of the art, as SDL_image's loader reads it.
class SvgFile {
public:
    /// Reads the natural size from the root element's width and height and checks that the loader can
    /// draw the file and that it uses nothing the loader silently drops. On a fault says why.
    static bool check(const std::string& text, double& width, double& height, std::string& fault);
    /// Rasterises at exactly width × height pixels; nullptr when the loader refuses.
    static SDL_Surface* rasterise(const std::string& text, int width, int height);
};

} // namespace velmira
