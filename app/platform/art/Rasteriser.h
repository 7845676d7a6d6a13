#pragma once

#include "platform/display/TextFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmira {

/// Pixels in memory: rows top to bottom, each pixel 0xAARRGGBB with straight alpha.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    bool empty() const { return width <= 0 || height <= 0; }
};

/// One run of text as the rasteriser draws it: a font file at a pixel size, a colour and, for text that
/// wraps, the width it wraps at (0 for one line) and how its lines align.
struct TextStyle {
    std::string fontPath;
    int pixelSize = 16;
    std::uint32_t color = 0; // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    int wrapWidth = 0;
};

/// Turns drawings and text into pixels. The backend supplies it; the art and the renderer only ask.
class Rasteriser {
public:
    virtual ~Rasteriser() = default;

    /// The SVG text drawn at exactly width × height pixels; false with the loader's reason when it refuses.
    /// May run on several threads at once.
    virtual bool svg(const std::string& text, int width, int height, Image& out, std::string& why) = 0;
    /// The text in the style; false when the font cannot be opened or there is nothing to draw.
    virtual bool text(const TextStyle& style, const std::string& text, Image& out) = 0;
    /// The distance between two lines of the font at the pixel size; 0 when the font cannot be opened.
    virtual int lineSkip(const std::string& fontPath, int pixelSize) = 0;
    /// Whether the font file opens; false with the reason.
    virtual bool fontOpens(const std::string& fontPath, std::string& why) = 0;
};

} // namespace velmira
