/*
 * Supplies the shared gallery engine with the player's own list, its cells, its buttons and its
 * header counts. Opening a look copies its fields into CONFIG::DATA_OBJ and sets the detail
 * buttons by its entry flag. Button presses leave as router events that ask for a confirmation or
 * a popup, and resetAttendShowFocusFN later flips the entry flag and draws the cell and the detail
 * view again.
 */
#include "galleries/MyRoom.h"

#include "galleries/GalleryView.h"
#include "galleries/List_Basic_Class.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

MyRoom::MyRoom()
    : GalleryScene("MyRoom", {"MyRoom_List", "MyRoom_Detail"}), menu_([this](int index) { menuFN(index); }),
      detailButtons_([this](int index) { detailButtonFN(index); }) {}

std::shared_ptr<GalleryCell> MyRoom::makeCell() const {
    return std::make_shared<List_Basic_Class>();
}

void MyRoom::requestBlock(long long start, GalleryBlockRequest::ReplyHandler onReply,
                          GalleryBlockRequest::FailureHandler onFailure) {
    blockRequest_.sendMyList(CONFIG::USER_ID, static_cast<double>(start), std::move(onReply),
                             std::move(onFailure));
}

void MyRoom::buildListItems() {
    Clip* menu = GalleryView::clip(listView(), "Bt_Set");
    for (int i = 0; i < 3; ++i) {
        menu_.add(GalleryView::clip(menu, "bt_" + std::to_string(i)), i);
    }
}

// The score stays hidden until showEntryState knows whether the look shown is entered.
void MyRoom::buildDetailItems() {
    GalleryView::setVisible(detailView(), "scoreMC", false);
    Clip* buttons = GalleryView::clip(detailView(), "btSet");
    for (int i = 0; i < 3; ++i) {
        detailButtons_.add(GalleryView::clip(buttons, "bt_" + std::to_string(i)), i);
    }
}

void MyRoom::showInfoTextFN() {
    GalleryView::setText(listView(), "friendCountTxt", std::to_string(CONFIG::USER_FRIEND_ARR.size()));
    GalleryView::setText(listView(), "createCountTxt", std::to_string(paging.listTotal));
}

void MyRoom::detailItems(const LookRecord& look) {
    // The whole record is replaced, so no value from a look opened earlier remains. The entry
    // state below is read from detailLook, not from the parameter, so detailLook must already be
    // set.
    CONFIG::DATA_OBJ = Record{{"saveData", look.saveData},
                              {"goodTitle", look.velmiraName},
                              {"goodNo", look.velmiraIndex},
                              {"listNo", GalleryCell::decimal(look.dbNo)},
                              {"mobile", GalleryCell::decimal(look.mobile)}};
    showEntryState();
}

// Keeps button 1 (enter) and button 2 (withdraw) mutually exclusive, with button 0 (delete)
// visible in both states. A missing detailLook counts as not entered.
void MyRoom::showEntryState() {
    const bool entered = detailLook && detailLook->fashionShowBool == 1;
    if (Clip* score = GalleryView::clip(detailView(), "scoreMC")) {
        score->gotoAndStop(1);
        score->setVisible(entered);
    }
    Clip* buttons = GalleryView::clip(detailView(), "btSet");
    GalleryView::setVisible(buttons, "bt_0", true);
    GalleryView::setVisible(buttons, "bt_1", !entered);
    GalleryView::setVisible(buttons, "bt_2", entered);
}

void MyRoom::resetAttendShowFocusFN() {
    if (!detailLook || !listFocusMC) {
        return;
    }
    // A flag of 1 becomes 0 and any other value becomes 1. The record is the focused cell's own,
    // so the flip has to come before redrawFocus for the cell to show the new state.
    detailLook->fashionShowBool = detailLook->fashionShowBool == 1 ? 0 : 1;
    redrawFocus();
    showEntryState();
}

void MyRoom::menuFN(int index) {
    static const char* const popups[] = {"FRIEND_LIST_SHOW", "CHANGE_PASS", "CHANGE_EMAIL"};
    if (index >= 0 && index < 3) {
        send(router::pop(popups[index]));
    }
}

// Only asks the question: the look's flag stays as it is here, and changes in
// resetAttendShowFocusFN.
void MyRoom::detailButtonFN(int index) {
    switch (index) {
    case 0:
        send(router::confirm("DELETE_DRESS", MESSAGE::DELETE_MY_LIST));
        break;
    case 1:
        send(router::confirm("ATTEND_SHOW_REQUIRE", MESSAGE::ATTEND_SHOW_DESC));
        break;
    case 2:
        send(router::confirm("ATTEND_SHOW_NO_REQUIRE", MESSAGE::ATTEND_SHOW_DESC_NO));
        break;
    default:
        break;
    }
}

// Index 1 depends on the view: it opens the fashion show from the list, but returns to the list
// from the detail view, where index 2 opens the fashion show.
void MyRoom::topFN(View view, int index) {
    if (index == 0) {
        openDressRoom();
    } else if (view == View::List && index == 1) {
        openFashionShow();
    } else if (view == View::Detail && index == 1) {
        showDetail(false);
    } else if (view == View::Detail && index == 2) {
        openFashionShow();
    }
}

void MyRoom::leaveList() {
    send(router::changeScene("INDEX"));
}

} // namespace velmira
