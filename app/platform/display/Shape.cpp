/*
 * Reports the drawing's size as bounds and notes a change when it differs.
 */
#include "platform/display/Shape.h"

namespace velmira {

void Shape::setDrawing(Drawing drawing) {
    changeTo(drawing_, drawing);
}

std::optional<Rect> Shape::ownBounds() const {
    return Rect{0, 0, drawing_.width, drawing_.height};
}

} // namespace velmira
