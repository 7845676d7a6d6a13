/*
 * Centres the drawn page on the display, places the logo below it and gives the back button the
 * same way home as the back key.
 */
#include "screens/About.h"

#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SceneFit.h"

namespace velmira {

About::About() : Father("About"), back_([this](int) { backKeyFN(); }, ButtonGroup::Kind::Single) {
    if (DisplayObject* page = getChildByName("about_ConMC")) {
        // Scaled before it is centred, as the position depends on the scaled size.
        page->setScale(SceneFit::designSizeScale());
        page->setPosition((Quorin_Util::APP_STAGE_WIDTH - page->width()) / 2,
                          (Quorin_Util::APP_STAGE_HEIGHT - page->height()) / 2);
        SceneFit::placeLogoBelow(*this, *page);
    }
    back_.add(SceneFit::fitPage(*this), 0);
}

void About::backKeyFN() {
    send(router::changeScene("INDEX"));
}

} // namespace velmira
