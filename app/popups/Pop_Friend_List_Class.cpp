/*
 * Pages through the friend IDs held in CONFIG, building the rows of one page at a time. listInitFN
 * reads the list and works out the page count once. After that pageUpFN moves listPageNow_,
 * pageInitFN replaces the row container, and controlInitFN brings the page buttons and count text
 * into line. With no friends only the controls are set, and rowsSp_ stays null.
 */
#include "popups/Pop_Friend_List_Class.h"

#include "platform/display/TextField.h"
#include "popups/FriendIdList.h"
#include "popups/Friend_List_Class.h"
#include "popups/ScaledButton.h"
#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

#include <algorithm>

namespace velmira {

namespace {

constexpr int kPrev = 0;
constexpr int kNext = 1;

} // namespace

Pop_Friend_List_Class::Pop_Friend_List_Class()
    : Father("Pop_Friend_List_Class"), pageButtons_([this](int index) { pageUpFN(index); }),
      closeButton_([this](int) { send(router::closePop()); }) {
    for (const char* name : {"prev_bt", "next_bt"}) {
        if (Clip* button = control(name)) {
            scaleInPlace(*button);
        }
    }
    pageButtons_.add(control("prev_bt"), kPrev);
    pageButtons_.add(control("next_bt"), kNext);
    closeButton_.add(artClip("bt_0"), 0);
    listInitFN();
}

// Gives null when controlMC or the named child is absent.
Clip* Pop_Friend_List_Class::control(const std::string& name) const {
    Clip* controlMC = artClip("controlMC");
    return controlMC ? controlMC->getChildByNameAs<Clip>(name) : nullptr;
}

void Pop_Friend_List_Class::listInitFN() {
    friends_ = shownFriendIds(CONFIG::USER_FRIEND_ARR);
    listPageNow_ = 0;
    listTotal_ = static_cast<int>(friends_.size());
    // Rounds up: 11 friends give (11 + 4) / 5 = 3 pages, and none give 0.
    listPageTotal_ = (listTotal_ + listPer - 1) / listPer;
    if (Clip* noDataMC = artClip("noDataMC")) {
        noDataMC->setVisible(listTotal_ == 0);
    }
    if (listTotal_ == 0) {
        controlInitFN();
        return;
    }
    pageInitFN();
}

void Pop_Friend_List_Class::pageInitFN() {
    // The old page has to leave the display before rowsSp_ is replaced, or its rows would stay
    // visible under the new ones.
    if (rowsSp_) {
        rowsSp_->removeChildren();
        removeChild(rowsSp_.get());
    }
    rowsSp_ = std::make_shared<Container>();
    rowsSp_->setName("friendListSp");
    const int first = listPageNow_ * listPer;
    // The last page may be short: with 12 friends, page 2 covers positions 10 and 11.
    const int end = std::min(first + listPer, listTotal_);
    for (int position = first; position < end; ++position) {
        auto row = std::make_shared<Friend_List_Class>(friends_[position]);
        row->initDataFN();
        row->setName("row_" + std::to_string(position - first));
        // Rows are placed relative to the page, not the list: position 7 on page 1 is row_2, at y
        // 80 + 2 * 47 = 174.
        row->setY(ROW_TOP + (position - first) * ROW_PITCH);
        rowsSp_->addChild(row);
    }
    // The popup host centres this content on the stage, so rows centred in it are centred on the stage.
    rowsSp_->setX((width() - rowsSp_->width()) / 2);
    addChild(rowsSp_);
    controlInitFN();
}

void Pop_Friend_List_Class::controlInitFN() {
    pageButtons_.btInit();
    Clip* prev = control("prev_bt");
    Clip* next = control("next_bt");
    const bool paged = listPageTotal_ > 1;
    if (prev) {
        prev->setVisible(paged && listPageNow_ > 0);
    }
    if (next) {
        next->setVisible(paged && listPageNow_ < listPageTotal_ - 1);
    }
    if (Clip* controlMC = artClip("controlMC")) {
        if (auto* countTxt = controlMC->getChildByNameAs<TextField>("countTxt")) {
            countTxt->setText(listTotal_ == 0
                                  ? "0"
                                  : std::to_string(listPageNow_ + 1) + "/" + std::to_string(listPageTotal_));
        }
    }
}

void Pop_Friend_List_Class::pageUpFN(int index) {
    if (listTotal_ == 0) {
        return;
    }
    if (index == kPrev) {
        // The limits are checked here as well as by hiding buttons. A page below 0 would make
        // pageInitFN read friends_ at negative positions.
        if (listPageNow_ == 0) {
            return;
        }
        --listPageNow_;
    } else {
        if (listPageNow_ >= listPageTotal_ - 1) {
            return;
        }
        ++listPageNow_;
    }
    pageInitFN();
}

} // namespace velmira
