#include "toolkit/SceneFit.h"

#include "platform/display/Clip.h"
#include "toolkit/Quorin_Util.h"

#include <algorithm>

namespace velmira::SceneFit {

void fitTop(Container& scene) {
    if (DisplayObject* top = scene.getChildByName("topMC")) {
        Quorin_Util::SCALE_FN(*top);
        top->setPosition((Quorin_Util::APP_STAGE_WIDTH - top->width()) / 2,
                         top->y() * Quorin_Util::APP_STAGE_SCALE);
    }
}

double footerHeight() {
    return Quorin_Util::makeClip("Copyright")->height();
}

double designSizeScale() {
    constexpr double narrowest = 480;
    constexpr double margin = 5;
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
    logo->setVisible(room >= box.height + 2 * gap);
}

} // namespace velmira::SceneFit
