#pragma once

#include "platform/display/TextFormat.h"

#include <cstdint>
#include <string>
#include <vector>

namespace velmira {

/// One layer of a frame, as an art manifest describes it.
struct LayerDef {
    enum class Kind { Svg, Symbol, Text, Rect };

    Kind kind = Kind::Svg;
    std::string name; // instance name; may be empty
    double x = 0;
    double y = 0;
    double alpha = 1; // object alpha; for Rect the fill's alpha
    bool visible = true;

    std::string svg;   // Svg: file under assets/art/svg
    double width = 0;  // Svg: natural width; Text, Rect: box width
    double height = 0; // Svg: natural height; Text, Rect: box height

    std::string symbol; // Symbol: the symbol to instantiate
    double scaleX = 1;
    double scaleY = 1;
    int frame = 1; // Symbol: the frame the instance starts on

    TextFormat format; // Text
    std::string value; // Text: the initial text
    bool input = false;

    std::uint32_t color = 0xFFFFFF; // Rect
};

struct FrameDef {
    std::vector<LayerDef> layers; // bottom to top
    int repeat = 1;               // the number of consecutive frames this one occupies
};

struct SymbolDef {
    std::string name;
    bool autoplay = false;
    std::vector<FrameDef> frames;

    int totalFrames() const {
        int total = 0;
        for (const FrameDef& frame : frames) {
            total += frame.repeat < 1 ? 1 : frame.repeat;
        }
        return total;
    }
};

/// Where a Clip finds the symbols of its child instances (the art library).
class SymbolSource {
public:
    virtual ~SymbolSource() = default;
    virtual const SymbolDef* find(const std::string& name) const = 0;
};

} // namespace velmira
