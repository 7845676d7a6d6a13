#pragma once

#include <cstdint>
#include <string>

namespace velmira {

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle };

/// How a TextField draws its text. font is "bold" or "regular"; size is in pixels at design size.
struct TextFormat {
    std::string font = "regular";
    double size = 24;
    std::uint32_t color = 0x4A2C40; // 0xRRGGBB
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool multiline = false;

    bool operator==(const TextFormat&) const = default;
};

} // namespace velmira
