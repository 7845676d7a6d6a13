/*
 * Centres a page of three store buttons, places the logo below it and opens a store page when one
 * of them is pressed. Back key and back button both lead to the home scene.
 */
#include "screens/MoreApps.h"

#include "platform/backend/Platform.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SceneFit.h"

namespace velmira {

MoreApps::MoreApps()
    : Father("MoreApps"), apps_([this](int index) { upFN(index); }),
      back_([this](int) { backKeyFN(); }, ButtonGroup::Kind::Single) {
    if (Clip* page = artClip("moreAppMC")) {
        Quorin_Util::SCALE_FN(*page);
        page->setPosition((Quorin_Util::APP_STAGE_WIDTH - page->width()) / 2,
                          (Quorin_Util::APP_STAGE_HEIGHT - page->height()) / 2);
        for (int i = 0; i < 3; ++i) {
            apps_.add(page->getChildByNameAs<Clip>("bt_" + std::to_string(i)), i);
        }
        SceneFit::placeLogoBelow(*this, *page);
    }
    back_.add(SceneFit::fitPage(*this), 0);
}

// The index must be 0 to 2: at() throws for others, a negative one included, as the cast makes it
// huge.
std::string MoreApps::storeLink(int index) {
    return STORE_DETAILS_URL + "?id=" + APP_IDS.at(static_cast<std::size_t>(index));
}

void MoreApps::backKeyFN() {
    send(router::changeScene("INDEX"));
}

void MoreApps::upFN(int index) {
    // Keeps storeLink() from throwing and covers a platform that is not set.
    if (index < 0 || index >= static_cast<int>(APP_IDS.size()) || !Quorin_Util::PLATFORM) {
        return;
    }
    Quorin_Util::PLATFORM->openURL(storeLink(index));
}

} // namespace velmira
