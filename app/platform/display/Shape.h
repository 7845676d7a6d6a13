#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Drawing.h"

namespace velmira {

/// Draws one Drawing in the box (0, 0, width, height). The pointer finds it by that box, including fully
/// transparent rectangles (hit areas).
class Shape : public DisplayObject {
public:
    Shape() = default;
    explicit Shape(Drawing drawing) : drawing_(std::move(drawing)) {}

    const char* className() const override { return "Shape"; }

    const Drawing& drawing() const { return drawing_; }
    void setDrawing(Drawing drawing);

    std::optional<Rect> ownBounds() const override;

private:
    Drawing drawing_;
};

} // namespace velmira
