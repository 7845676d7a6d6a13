/*
 * Builds the thumbnails of one garment category and turns a release on one into an event that
 * names the item and the change type. Pressing highlights a thumbnail, and a release, inside or
 * outside, clears the highlights.
 */
#include "dressroom/ItemThumbClipClass.h"

#include "character/GarmentCategory.h"
#include "platform/display/EventNames.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SoundClass.h"
#include "toolkit/UserEvent.h"

namespace velmira {

ItemThumbClipClass::ItemThumbClipClass(int category)
    : Clip(Quorin_Util::symbolDef(""), Quorin_Util::symbolSource()), type(category) {
    setName("ItemThumbClipClass");
    // An index outside the table gives an empty row: no thumbnails and a totalCount of 0.
    if (category < 0 || category >= GARMENT_CATEGORY_COUNT) {
        return;
    }
    const GarmentCategory& garment = garmentCategories()[category];
    // This clip is made just to count its frames; the art has one frame per item, so the row's
    // length follows the art.
    totalCount = Quorin_Util::makeClip(garment.itemArt)->totalFrames();
    for (int i = 0; i < totalCount; ++i) {
        addThumb(garment.itemArt, i);
    }
    charChangeType = garment.changeType;
}

void ItemThumbClipClass::addThumb(const std::string& itemArt, int index) {
    auto thumb = Quorin_Util::makeClip("ItemThumbClip");
    thumb->setName("thumb_" + std::to_string(index));
    thumb->setMouseChildren(false);
    if (Clip* bg = background(*thumb)) {
        bg->gotoAndStop(1);
    }
    auto picture = Quorin_Util::makeClip(itemArt);
    // The same + 1 as in CharClass::charInitFN, so thumbnail 3 pictures the item that index 3 puts
    // on the character.
    picture->gotoAndStop(index + 1);
    if (auto* holder = thumb->getChildByNameAs<Container>("dressroom_thumb_posMC")) {
        holder->addChild(picture);
    } else {
        thumb->addChild(picture);
    }
    thumb->setPosition(index * (thumb->height() + GAP), 0);
    Clip* raw = thumb.get();
    thumb->addEventListener(events::MouseDown, [this, raw](Event&) { downFN(*raw); });
    thumb->addEventListener(events::MouseUp, [this, index](Event&) { upFN(index); });
    // Letting go outside cancels the press: the highlight goes and no change is raised.
    thumb->addEventListener(events::ReleaseOutside, [this](Event&) { btInit(); });
    addChild(thumb);
    thumbArr.push_back(raw);
}

Clip* ItemThumbClipClass::background(Clip& thumb) {
    return thumb.getChildByNameAs<Clip>("thumbBGMC");
}

void ItemThumbClipClass::btInit() {
    for (Clip* thumb : thumbArr) {
        if (Clip* bg = background(*thumb)) {
            bg->gotoAndStop(1);
        }
    }
}

void ItemThumbClipClass::downFN(Clip& thumb) {
    // Clearing the row first leaves one highlight at most, and nextFrame then starts from frame 1
    // and lands on frame 2.
    btInit();
    if (Clip* bg = background(thumb)) {
        bg->nextFrame();
    }
    SoundClass::play();
}

void ItemThumbClipClass::upFN(int index) {
    btInit();
    UserEvent::send(*this, "CHANGE_CHAR_ITEM_CONTENTSP",
                    {{key::index, static_cast<long long>(index)}, {key::type, charChangeType}});
}

} // namespace velmira
