/*
 * Shows a grid of flags, remembers the last one tapped and stores it in CONFIG when the player
 * confirms. The constructor fills the grid, fits it to the display and then wires the two buttons.
 * A tap changes only selectFlagIndex_ and the preview; USER_FLAG is written in okFN. Cancelling
 * goes through the static leaveFN, which the popup host also calls for its back key, so both ways
 * out release the ID.
 */
#include "popups/Pop_FlagClass.h"

#include "net/JoinCancelRequest.h"
#include "platform/display/EventNames.h"
#include "platform/display/TextField.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/UserEvent.h"

#include <algorithm>

namespace velmira {

namespace {

// Room kept between the close button and the top of the display.
constexpr double kTopMargin = 6;
// Where the close button sits above the frame, in design units.
constexpr double kCloseAbove = 90;

double heightOf(const std::string& symbol) {
    return Quorin_Util::makeClip(symbol)->height();
}

} // namespace

Pop_FlagClass::Pop_FlagClass()
    : Clip(Quorin_Util::symbolDef("Pop_FlagClass"), Quorin_Util::symbolSource()),
      buttons_([this](int index) { upFN(index); }) {
    setName("Pop_FlagClass");
    if (Clip* preview = getChildByNameAs<Clip>("flagMC")) {
        // Frames count from 1: flags 0 to 196 use frames 1 to 197, and frame 198 stands for no
        // choice yet.
        preview->gotoAndStop(keyTotalFlag + 1);
    }
    if (auto* idT = getChildByNameAs<TextField>("idT")) {
        idT->setText(CONFIG::USER_ID);
    }
    buildGrid();
    fitGrid();
    buttons_.add(getChildByNameAs<Clip>("bt_0"), 0);
    buttons_.add(getChildByNameAs<Clip>("bt_1"), 1);
}

void Pop_FlagClass::buildGrid() {
    auto* grid = getChildByNameAs<Container>("flagGridMC");
    if (!grid) {
        return;
    }
    for (int index = 0; index < keyTotalFlag; ++index) {
        std::shared_ptr<Clip> flag = Quorin_Util::makeClip("flagThumbMC");
        flag->setName("flag_" + std::to_string(index));
        flag->gotoAndStop(index + 1);
        flag->setMouseChildren(false);
        // Fills row by row: index 23 goes to column 3, row 2, at x 210 and y 100.
        flag->setPosition((index % colCountFlag) * FLAG_PITCH_X, (index / colCountFlag) * FLAG_PITCH_Y);
        flag->addEventListener(events::MouseUp, [this, index](Event&) { flagUpFN(index); });
        grid->addChild(flag);
    }
}

void Pop_FlagClass::fitGrid() {
    DisplayObject* grid = getChildByName("flagGridMC");
    DisplayObject* panel = getChildByName("flagPanelG");
    if (!grid || !panel) {
        return;
    }
    const double scale = Quorin_Util::APP_STAGE_SCALE;
    const double corners = heightOf("PopBox_0") + heightOf("PopBox_5");
    // The popup is centred, so the space the close button needs above the frame is lost below it
    // too, hence the factor 2.
    const double room = Quorin_Util::APP_STAGE_HEIGHT - 2 * (kCloseAbove * scale + kTopMargin) - corners;
    const double contentRoom = room / scale;
    const double panelHeight = panel->height();
    // The part above the panel keeps its size. With contentRoom 900, panel y 100 and panel height
    // 1000, fit is 0.8; the lower bound keeps the scale positive when hardly any room is left.
    const double fit = std::clamp((contentRoom - panel->y()) / panelHeight, 0.1, 1.0);
    if (fit >= 1.0) {
        return;
    }
    // Width and offsets are read before setScale, because the centring below needs the unshrunk
    // values.
    const double width = panel->width();
    const double gridOffsetX = grid->x() - panel->x();
    const double gridOffsetY = grid->y() - panel->y();
    panel->setScale(fit);
    panel->setX((width - panel->width()) / 2);
    grid->setScale(fit);
    grid->setPosition(panel->x() + gridOffsetX * fit, panel->y() + gridOffsetY * fit);
}

void Pop_FlagClass::flagUpFN(int index) {
    selectFlagIndex_ = index;
    if (Clip* preview = getChildByNameAs<Clip>("flagMC")) {
        preview->gotoAndStop(index + 1);
    }
}

void Pop_FlagClass::upFN(int index) {
    if (index == 0) {
        okFN();
    } else if (index == 1) {
        leaveFN(*this);
    }
}

void Pop_FlagClass::okFN() {
    // The start value keyTotalFlag is one past the last flag, so it doubles as the mark for
    // nothing chosen.
    if (selectFlagIndex_ == keyTotalFlag) {
        send(router::alert(MESSAGE::FLAG_NO_SELECT));
        return;
    }
    CONFIG::USER_FLAG = selectFlagIndex_;
    send(router::loading("JOIN_COMPLETE"));
}

void Pop_FlagClass::leaveFN(DisplayObject& sender) {
    // The request needs USER_ID, so it has to go out before the user info is cleared.
    JoinCancelRequest::send(CONFIG::USER_ID);
    CONFIG::USER_INFO_INIT();
    UserEvent::send(sender, router::pop("JOIN"));
}

void Pop_FlagClass::send(const RouterEvent& event) {
    UserEvent::send(*this, event);
}

} // namespace velmira
