/*
 * Sizes and places scene pieces for the current display, working from the stage size and scale
 * held in Quorin_Util, which must be set before a call here. fitPage() covers the display with the
 * backdrop first, then fits the top piece and the back button. Pieces are scaled before they are
 * centred, because the offsets come from the scaled box. coverIfSmaller() compares boxes in the
 * parent's coordinates with the stage size, so it expects a parent that sits unscaled at the
 * stage's origin.
 */
#include "toolkit/SceneFit.h"

#include "platform/display/Clip.h"
#include "toolkit/Quorin_Util.h"

#include <algorithm>

namespace velmira::SceneFit {

void fitTop(Container& scene) {
    if (DisplayObject* top = scene.getChildByName("topMC")) {
        fitTopPiece(*top);
    }
}

void fitTopPiece(DisplayObject& top) {
    const double width = Quorin_Util::APP_STAGE_WIDTH;
    // Dividing by the present scale gives the unscaled width, so the new scale doesn't build on
    // the old one. The y below does: it is multiplied where it stands, so a second call would move
    // the piece again.
    const double designWidth = top.width() / top.scaleX();
    top.setScale(std::max(Quorin_Util::APP_STAGE_SCALE, width / designWidth));
    top.setPosition((width - top.width()) / 2, top.y() * Quorin_Util::APP_STAGE_SCALE);
}

namespace {

// What must cover the display: a clip's first layer, its backdrop drawing, since the layers over it (light
// rays, sparkles) may reach past its edges.
Rect backdropBox(DisplayObject& backdrop) {
    auto* clip = dynamic_cast<Container*>(&backdrop);
    if (clip && clip->numChildren() > 0) {
        return clip->childAt(0)->bounds(backdrop.parent());
    }
    return backdrop.bounds(backdrop.parent());
}

} // namespace

void coverIfSmaller(DisplayObject& backdrop) {
    const double width = Quorin_Util::APP_STAGE_WIDTH;
    const double height = Quorin_Util::APP_STAGE_HEIGHT;
    const Rect box = backdropBox(backdrop);
    // An empty box leaves here too, before it could become a divisor below.
    if (box.width <= 0 || box.height <= 0 ||
        (box.x <= 0 && box.y <= 0 && box.right() >= width && box.bottom() >= height)) {
        return;
    }
    // The larger ratio covers both axes: an 800x1280 box on a 1000x1280 display gives 1.25 and
    // grows to 1000x1600. The floor of 1 means that a box that is big enough but off its place is
    // only moved.
    const double k = std::max({1.0, width / box.width, height / box.height});
    backdrop.setScale(backdrop.scaleX() * k);
    const Rect grown = backdropBox(backdrop);
    // Measured again because scaling also moves the box's edges. Subtracting its x and y allows
    // for a drawing that doesn't start at the clip's origin; in the example above, with the box at
    // 0,0, y becomes -160.
    backdrop.setPosition(backdrop.x() + (width - grown.width) / 2 - grown.x,
                         backdrop.y() + (height - grown.height) / 2 - grown.y);
}

Clip* fitPage(Container& scene) {
    if (scene.numChildren() > 0) {
        coverIfSmaller(*scene.childAt(0));
    }
    fitTop(scene);
    auto* back = scene.getChildByNameAs<Clip>("bt_back");
    if (back) {
        Quorin_Util::SCALE_FN(*back);
        back->setX(back->x() + sideMargin());
    }
    return back;
}

double sideMargin() {
    return std::max(0.0, (Quorin_Util::APP_STAGE_WIDTH - Quorin_Util::DESIGN_800) / 2);
}

double footerHeight() {
    return Quorin_Util::makeClip("Copyright")->height();
}

double extraHeight() {
    return std::max(0.0,
                    Quorin_Util::APP_STAGE_HEIGHT - Quorin_Util::DESIGN_1280 * Quorin_Util::APP_STAGE_SCALE);
}

double designSizeScale() {
    constexpr double narrowest = 480;
    constexpr double margin = 5;
    // The margins stay 5 pixels and only the space between them shrinks: a display 390 wide gives
    // 380 / 470, about 0.81.
    return std::min(1.0, (Quorin_Util::APP_STAGE_WIDTH - 2 * margin) / (narrowest - 2 * margin));
}

void placeLogoBelow(Container& scene, const DisplayObject& page) {
    DisplayObject* logo = scene.getChildByName("logoMC");
    if (!logo) {
        return;
    }
    Quorin_Util::SCALE_FN(*logo);
    const double gap = 12 * Quorin_Util::APP_STAGE_SCALE;
    const double pageBottom = page.bounds(&scene).bottom();
    const double room = Quorin_Util::APP_STAGE_HEIGHT - footerHeight() - pageBottom;
    const Rect box = logo->bounds(&scene);
    logo->setPosition(logo->x() + (Quorin_Util::APP_STAGE_WIDTH - box.width) / 2 - box.x,
                      logo->y() + pageBottom + (room - box.height) / 2 - box.y);
    // Centring splits the spare room evenly, so this leaves at least one gap above and one below.
    // It is set both ways, so a later call can show a hidden logo again.
    logo->setVisible(room >= box.height + 2 * gap);
}

} // namespace velmira::SceneFit
