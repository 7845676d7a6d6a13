/*
 * Builds a row with one button per garment category and reports a release as an event carrying the
 * category index. The loop counter serves as button name, icon frame, position and callback index,
 * so these stay in step with the garment table.
 */
#include "dressroom/DressRoomMenuClass.h"

#include "character/GarmentCategory.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/UserEvent.h"

namespace velmira {

DressRoomMenuClass::DressRoomMenuClass()
    : Clip(Quorin_Util::symbolDef(""), Quorin_Util::symbolSource()),
      buttons_([this](int index) { upFN(index); }) {
    setName("DressRoomMenuClass");
    totalCount = GARMENT_CATEGORY_COUNT;
    for (int i = 0; i < totalCount; ++i) {
        auto button = Quorin_Util::makeClip("ItemClipBT");
        button->setName("cat_" + std::to_string(i));
        if (auto* icon = button->getChildByNameAs<Clip>("itemIconMC")) {
            icon->gotoAndStop(i + 1);
        }
        // Buttons 100 wide stand at x 0, 110 and 220.
        button->setPosition(i * (button->width() + GAP), 0);
        addChild(button);
        buttons_.add(button.get(), i);
        buttonArr.push_back(button.get());
    }
}

void DressRoomMenuClass::upFN(int index) {
    UserEvent::send(*this, "CHANGE_ITEM_LIST_CONTENTSP", {{key::index, static_cast<long long>(index)}});
}

} // namespace velmira
