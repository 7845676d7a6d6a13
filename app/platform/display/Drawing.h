#pragma once

#include <cstdint>
#include <string>

namespace velmira {

/// What a Shape draws: an SVG file of the art (path relative to assets/art/svg) at its natural size, or a
/// filled rectangle. Both occupy the box (0, 0, width, height) of the Shape.
struct Drawing {
    enum class Kind { Svg, Rect };

    Kind kind = Kind::Rect;
    std::string svg;
    double width = 0;
    double height = 0;
    std::uint32_t color = 0xFFFFFF; // 0xRRGGBB, rectangles only
    double fillAlpha = 1;           // rectangles only

    static Drawing svgFile(std::string file, double width, double height) {
        Drawing d;
        d.kind = Kind::Svg;
        d.svg = std::move(file);
        d.width = width;
        d.height = height;
        return d;
    }
    static Drawing rect(double width, double height, std::uint32_t color, double fillAlpha = 1) {
        Drawing d;
        d.width = width;
        d.height = height;
        d.color = color;
        d.fillAlpha = fillAlpha;
        return d;
    }
    bool operator==(const Drawing&) const = default;
};

} // namespace velmira
