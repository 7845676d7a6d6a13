/*
 * Shows one friend's looks through the gallery scene, which drives opening, paging and focus and
 * calls the hooks here for cells, blocks, texts and detail. The friend's id is copied from the
 * shared CONFIG data at construction, so later changes there do not redirect this scene's
 * requests. The flag comes from whichever look is focused.
 */
#include "galleries/FriendRoom.h"

#include "galleries/GalleryView.h"
#include "galleries/List_Basic_Class.h"
#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

FriendRoom::FriendRoom()
    : GalleryScene("FriendRoom", {"FriendRoom_List", "FriendRoom_Detail"}),
      friendID(CONFIG::DATA_OBJ.text(key::memberID)) {}

std::shared_ptr<GalleryCell> FriendRoom::makeCell() const {
    return std::make_shared<List_Basic_Class>();
}

void FriendRoom::requestBlock(long long start, GalleryBlockRequest::ReplyHandler onReply,
                              GalleryBlockRequest::FailureHandler onFailure) {
    blockRequest_.sendMyList(friendID, static_cast<double>(start), std::move(onReply), std::move(onFailure));
}

void FriendRoom::buildListItems() {
    GalleryView::setText(listView(), "friendCountTxt", friendID);
    // No look tells the friend's flag until one is focused: the header shows the frame of no flag.
    showFlag(GalleryCell::flagFrame(GalleryCell::kNoFlag));
}

// Runs first while the list view is being built; the detail view's clip can be set then too,
// because the GalleryScene constructor makes both views.
void FriendRoom::showFlag(int frame) {
    for (Clip* clip : {GalleryView::clip(GalleryView::find(listView(), "myFriendCreateMC"), "flagMC"),
                       GalleryView::clip(detailView(), "flagMC")}) {
        if (clip) {
            clip->gotoAndStop(frame);
        }
    }
}

void FriendRoom::buildDetailItems() {
    GalleryView::setText(detailView(), "friendIDTxt", friendID);
    GalleryView::setVisible(detailView(), "scoreMC", false);
}

void FriendRoom::showInfoTextFN() {
    GalleryView::setText(listView(), "createCountTxt", std::to_string(paging.listTotal));
}

void FriendRoom::detailItems(const LookRecord& look) {
    showFlag(GalleryCell::flagFrame(look.memberFlag));
    if (Clip* score = GalleryView::clip(detailView(), "scoreMC")) {
        score->gotoAndStop(1);
        // Shown only for a look entered in the fashion show; buildDetailItems hides it until a
        // look is focused.
        score->setVisible(look.fashionShowBool == 1);
    }
}

// Both views offer the same three ways out, so the view is ignored.
void FriendRoom::topFN(View, int index) {
    if (index == 0) {
        openDressRoom();
    } else if (index == 1) {
        openMyRoom();
    } else if (index == 2) {
        openFashionShow();
    }
}

void FriendRoom::leaveList() {
    send(router::loading("MY_ROOM_DATA_LOADING"));
}

} // namespace velmira
