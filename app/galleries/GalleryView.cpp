/*
 * Finds named pieces in a view's display tree and lays the view out on the display. The typed
 * lookups and the setters go through find, and the setters do nothing when the piece is absent.
 * The layout runs over the direct children of a view, choosing by name how each is placed; a piece
 * that goes through place has its scale multiplied and its position converted, so a second run
 * would scale it again.
 */
#include "galleries/GalleryView.h"

#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/SceneFit.h"

#include <algorithm>

namespace velmira::GalleryView {

// Compares a child, then searches everything below it before the next sibling; root's own name is
// not compared. A null root fails the cast and gives nullptr, so lookups can be chained without
// checks.
DisplayObject* find(const DisplayObject* root, const std::string& name) {
    const auto* container = dynamic_cast<const Container*>(root);
    if (!container) {
        return nullptr;
    }
    for (const auto& child : container->children()) {
        if (child->name() == name) {
            return child.get();
        }
        if (DisplayObject* below = find(child.get(), name)) {
            return below;
        }
    }
    return nullptr;
}

Clip* clip(const DisplayObject* root, const std::string& name) {
    return dynamic_cast<Clip*>(find(root, name));
}

TextField* text(const DisplayObject* root, const std::string& name) {
    return dynamic_cast<TextField*>(find(root, name));
}

void setText(const DisplayObject* root, const std::string& name, const std::string& value) {
    if (TextField* field = text(root, name)) {
        field->setText(value);
    }
}

void setVisible(const DisplayObject* root, const std::string& name, bool visible) {
    if (DisplayObject* object = find(root, name)) {
        object->setVisible(visible);
    }
}

namespace {

void cover(DisplayObject& background) {
    const double width = Quorin_Util::APP_STAGE_WIDTH;
    const double height = Quorin_Util::APP_STAGE_HEIGHT;
    // The larger ratio leaves no gap on either axis. With a design of 800 by 1280 on a 1080 by
    // 1920 display, k is max(1.35, 1.5) = 1.5, and x is (1080 - 1200) / 2 = -60.
    const double k = std::max(width / Quorin_Util::DESIGN_800, height / Quorin_Util::DESIGN_1280);
    background.setScale(k);
    background.setPosition((width - Quorin_Util::DESIGN_800 * k) / 2,
                           (height - Quorin_Util::DESIGN_1280 * k) / 2);
}

void place(DisplayObject& piece, double footer) {
    const double s = Quorin_Util::APP_STAGE_SCALE;
    const double width = Quorin_Util::APP_STAGE_WIDTH;
    const double height = Quorin_Util::APP_STAGE_HEIGHT;
    const double x = (width - Quorin_Util::DESIGN_800 * s) / 2 + piece.x() * s;
    const bool lower = piece.y() >= Quorin_Util::DESIGN_1280 / 2;
    // The footer term makes up for the footer keeping its size. With height 1920, s 1.35 and
    // footer 100, a piece drawn at 1180 of 1280 lands at 1920 - 135 + 35 = 1820, still at the
    // footer's upper edge.
    const double y =
        lower ? height - (Quorin_Util::DESIGN_1280 - piece.y()) * s - footer * (1 - s) : piece.y() * s;
    piece.setScaleX(piece.scaleX() * s);
    piece.setScaleY(piece.scaleY() * s);
    piece.setPosition(x, y);
}

} // namespace

void fit(Container& view) {
    const double footer = SceneFit::footerHeight();
    for (const auto& child : view.children()) {
        if (child->name() == "bgMC") {
            cover(*child);
        } else if (child->name() == "topMC") {
            SceneFit::fitTopPiece(*child);
        } else {
            place(*child, footer);
        }
    }
}

// The rectangle is already in display units, so it must be added after fit, which would scale it
// like an ordinary piece.
void blockTouches(Container& view) {
    auto area = std::make_shared<Shape>(
        Drawing::rect(Quorin_Util::APP_STAGE_WIDTH, Quorin_Util::APP_STAGE_HEIGHT, 0xFFFFFF, 0));
    area->setName("touchBlock");
    view.addChildAt(area, 0);
}

} // namespace velmira::GalleryView
