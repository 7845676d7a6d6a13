#include "screens/Index.h"

#include "state/CONFIG.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SceneFit.h"

namespace velmira {

Index::Index() : Father("Index"), menu_([this](int index) { upFN(index); }) {
    layOut();
}

void Index::layOut() {
    const double width = Quorin_Util::APP_STAGE_WIDTH;
    const double height = Quorin_Util::APP_STAGE_HEIGHT;
    if (DisplayObject* effect = getChildByName("effectMC")) {
        effect->setPosition((width - effect->width()) / 2, (height - effect->height()) / 2);
        SceneFit::coverIfSmaller(*effect);
    }
    if (DisplayObject* character = getChildByName("charPosMC")) {
        Quorin_Util::SCALE_FN(*character);
        placeCharacter(*character);
    }
    startStars();
    fitTopAndLogo();
    if (Clip* menu = artClip("mainBT_Set_R")) {
        // Scaled with the character: five design-size buttons would cover the logo on a phone.
        Quorin_Util::SCALE_FN(*menu);
        for (int i = 0; i < 5; ++i) {
            menu_.add(menu->getChildByNameAs<Clip>("bt_" + std::to_string(i)), i);
        }
        menu->setPosition((width - menu->width()) / 2,
                          height - menu->height() - 250 * Quorin_Util::APP_STAGE_SCALE);
        if (DisplayObject* character = getChildByName("charPosMC");
            character && SceneFit::extraHeight() > 0) {
            centreStage(*character, *menu);
        }
    }
}

void Index::centreStage(DisplayObject& character, DisplayObject& menu) {
    // On a display taller than the design the menu keeps its place beside her, where the extra height would
    // have put it half as far again below, and the two stand in the middle of the room between the logo and
    // the footer.
    menu.setY(menu.y() - SceneFit::extraHeight() / 2);
    const DisplayObject* logo = getChildByName("logoMC");
    const double roomTop = logo ? logo->bounds(this).bottom() : 0;
    const double roomBottom = Quorin_Util::APP_STAGE_HEIGHT - SceneFit::footerHeight();
    const Rect stage = character.bounds(this).united(menu.bounds(this));
    const double shift = (roomTop + roomBottom) / 2 - (stage.y + stage.height / 2);
    character.setY(character.y() + shift);
    menu.setY(menu.y() + shift);
}

void Index::placeCharacter(DisplayObject& character) {
    // She keeps her place in the design, and the design is centred on the display like the stage behind it.
    // The footer is not scaled, so on a smaller display it reaches higher than the design allows for: she
    // then stands just above it.
    const double scale = Quorin_Util::APP_STAGE_SCALE;
    // Half the space left over goes on each side: a design 768 high after scaling, on a display
    // 800 high, starts at y 16.
    character.setPosition((Quorin_Util::APP_STAGE_WIDTH - Quorin_Util::DESIGN_800 * scale) / 2,
                          (Quorin_Util::APP_STAGE_HEIGHT - Quorin_Util::DESIGN_1280 * scale) / 2);
    const double footerTop = Quorin_Util::APP_STAGE_HEIGHT - SceneFit::footerHeight();
    constexpr double footerGap = 4;
    // With her lower edge at 705 and the footer's top at 700, the overlap is 705 + 4 - 700 = 9 and
    // she moves up by 9. At zero or below she stays put.
    const double overlap = character.bounds(this).bottom() + footerGap - footerTop;
    if (overlap > 0) {
        character.setY(character.y() - overlap);
    }
}

void Index::fitTopAndLogo() {
    SceneFit::fitTop(*this);
    if (DisplayObject* logo = getChildByName("logoMC")) {
        Quorin_Util::SCALE_FN(*logo);
        // The logo is centred across, but its y is the one from the art, scaled: 100 becomes 50 at
        // a scale of 0.5.
        logo->setPosition((Quorin_Util::APP_STAGE_WIDTH - logo->width()) / 2,
                          logo->y() * Quorin_Util::APP_STAGE_SCALE);
    }
}

void Index::backKeyFN() {
    send(router::exitApp());
}

void Index::resetResourceFN() {
    stopStars();
}

void Index::startStars() {
    // Stopping first means a repeated start still leaves one layer and one timer.
    stopStars();
    starLayer_ = std::make_shared<Container>();
    starLayer_->setName("starLayer");
    // The layer is added over the clips already in the scene, so without these two lines it could
    // catch presses meant for the menu.
    starLayer_->setMouseChildren(false);
    starLayer_->setMouseEnabled(false);
    addChild(starLayer_);
    starTimer_ = Quorin_Util::clock().every(startMakeTime, [this] { makeStar(); });
}

void Index::stopStars() {
    // The checks go before the stars, since each holds a raw pointer to a star that the layer is
    // about to let go.
    starChecks_.clear();
    if (starLayer_) {
        starLayer_->removeChildren();
        removeChild(starLayer_.get());
        starLayer_.reset();
    }
    starTimer_.reset();
}

void Index::makeStar() {
    const int kind = Quorin_Util::randomPostion(1, 3);
    // A draw of 3 makes no star, so the timer's ticks do not all add one.
    if (kind == 3) {
        return;
    }
    auto star = Quorin_Util::makeClip(kind == 1 ? "StarMotion_0" : "StarMotion_1");
    // Keeps the star's position 10 inside the edges: on a stage 480 wide, x is drawn between 10
    // and 470.
    const auto x =
        Quorin_Util::randomPostion(10, static_cast<std::int32_t>(Quorin_Util::APP_STAGE_WIDTH) - 10);
    const auto y =
        Quorin_Util::randomPostion(10, static_cast<std::int32_t>(Quorin_Util::APP_STAGE_HEIGHT) - 10);
    star->setPosition(x, y);
    starLayer_->addChild(star);
    star->gotoAndPlay(1);
    // The layer keeps the star alive. This pointer is both its key in starChecks_ and what the
    // frame check works on, so the check must end with the star.
    DisplayObject* raw = star.get();
    starChecks_[raw] = Quorin_Util::clock().onFrame([this, raw] { checkStar(raw); });
}

void Index::checkStar(DisplayObject* star) {
    auto* clip = dynamic_cast<Clip*>(star);
    // A star still short of its last frame is left alone and looked at again on the next one.
    if (!clip || clip->currentFrame() < clip->totalFrames()) {
        return;
    }
    starLayer_->removeChild(star);
    starChecks_.erase(star);
}

void Index::upFN(int index) {
    switch (index) {
    case 0:
        send(router::changeScene("DRESS_ROOM"));
        break;
    case 1:
        if (CONFIG::USER_ID.empty()) {
            send(router::pop("ID"));
        } else {
            send(router::loading("MY_ROOM_DATA_LOADING"));
        }
        break;
    case 2:
        send(router::loading("FASHION_SHOW_DATA_LOADING"));
        break;
    case 3:
        send(router::changeScene("MORE_APPS"));
        break;
    case 4:
        send(router::changeScene("ABOUT"));
        break;
    default:
        break;
    }
}

} // namespace velmira
