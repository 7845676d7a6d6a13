/*
 * Holds one drawing, marks a change only when a different one is set, and reports bounds of its
 * size.
 */
#include "Shape.h"

namespace vm {

void Shape::setDrawing(Drawing drawing) {
    if (!(drawing_ == drawing)) {
        drawing_ = std::move(drawing);
        markChanged();
    }
}

DisplayObject* Shape::hitTest(Point local) {
    return DisplayObject::hitTest(local);
}

std::optional<Rect> Shape::ownBounds() const {
    return Rect{0, 0, drawing_.width, drawing_.height};
}

} // namespace vm
