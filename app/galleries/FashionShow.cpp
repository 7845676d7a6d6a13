/*
 * Fills a gallery scene with the fashion show's lists and handles voting and friend requests for
 * the look being viewed. The list type is read from CONFIG at construction and decides the title
 * and the requested blocks; choosing another type stores it and asks for a reload. Votes and
 * friend requests are checked against the user's lists in CONFIG, and their data goes into
 * CONFIG::DATA_OBJ before the router event is sent.
 */
#include "galleries/FashionShow.h"

#include "galleries/GalleryView.h"
#include "galleries/List_FashionShow_Class.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/RouterEvent.h"

#include <algorithm>
#include <cmath>

namespace velmira {

namespace {

// Any stored value but exactly 1 or 2 shows the first list: 2 gives 2, while 1.5 and 7 give 0.
int shownType() {
    const double type = CONFIG::VELMIRA_FASHION_SHOW_INDEX;
    return type == 1 || type == 2 ? static_cast<int>(type) : 0;
}

bool holds(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

} // namespace

FashionShow::FashionShow()
    : GalleryScene("FashionShow", {"FashionShow_List", "FashionShow_Detail"}), List_Data_Type(shownType()),
      menu_([this](int index) { menuFN(index); }),
      detailButtons_([this](int index) { detailButtonFN(index); }) {}

const char* FashionShow::title(int listType) {
    static const char* const titles[] = {"Best Ranking", "New List", "My List"};
    // The clamp keeps the lookup inside the three titles: -1 gives the first and 5 the last.
    return titles[std::clamp(listType, 0, 2)];
}

std::shared_ptr<GalleryCell> FashionShow::makeCell() const {
    return std::make_shared<List_FashionShow_Class>();
}

void FashionShow::requestBlock(long long start, GalleryBlockRequest::ReplyHandler onReply,
                               GalleryBlockRequest::FailureHandler onFailure) {
    // The list type goes with each block request, so further blocks come from the list whose title
    // is shown.
    blockRequest_.sendShowList(List_Data_Type, static_cast<double>(start), std::move(onReply),
                               std::move(onFailure));
}

void FashionShow::buildListItems() {
    GalleryView::setText(listView(), "cateTxt", title(List_Data_Type));
    Clip* menu = GalleryView::clip(listView(), "Bt_Set");
    for (int i = 0; i < 3; ++i) {
        menu_.add(GalleryView::clip(menu, "bt_" + std::to_string(i)), i);
    }
}

void FashionShow::buildDetailItems() {
    Clip* buttons = GalleryView::clip(detailView(), "btSet");
    for (int i = 0; i < 2; ++i) {
        detailButtons_.add(GalleryView::clip(buttons, "bt_" + std::to_string(i)), i);
    }
}

void FashionShow::showInfoTextFN() {
    GalleryView::setText(listView(), "totalAttendTxt", std::to_string(paging.listTotal));
}

void FashionShow::detailItems(const LookRecord& look) {
    GalleryView::setText(detailView(), "idTxt", look.memberID);
    if (Clip* flag = GalleryView::clip(detailView(), "flagMC")) {
        flag->gotoAndStop(GalleryCell::flagFrame(look.memberFlag));
    }
}

void FashionShow::resetPointFN() {
    if (!detailLook || !listFocusMC) {
        return;
    }
    // Both totals must be present. With one missing the look keeps its old figures, so points and
    // votes never come from different answers.
    const auto point = CONFIG::DATA_OBJ.integer("newTotalPoint");
    const auto votes = CONFIG::DATA_OBJ.integer("newTotalVote");
    if (!point || !votes) {
        return;
    }
    detailLook->velmiraPoint = static_cast<double>(*point);
    detailLook->velmiraOpinionCount = static_cast<double>(*votes);
    redrawFocus();
}

void FashionShow::menuFN(int index) {
    // The third list is the user's own, so it needs a login, and a refusal leaves the stored type
    // unchanged.
    if (index == 2 && !loggedIn()) {
        send(router::loginPop());
        return;
    }
    // Stored before the request, because a scene built afterwards takes its list type from here.
    // Choosing the list already shown stops at the next test without a reload.
    CONFIG::VELMIRA_FASHION_SHOW_INDEX = index;
    if (index == List_Data_Type) {
        return;
    }
    send(router::loading("FASHION_SHOW_DATA_LOADING"));
}

// Sends the message itself and returns true if the action must stop: nobody is logged in, or the
// look is the user's own. It reads detailLook unchecked, so detailButtonFN tests that first.
bool FashionShow::refused() {
    if (!loggedIn()) {
        send(router::loginPop());
        return true;
    }
    if (detailLook->memberID == CONFIG::USER_ID) {
        send(router::alert(MESSAGE::FASHION_SHOW_COMPARE_NAME_FAIL));
        return true;
    }
    return false;
}

void FashionShow::detailButtonFN(int index) {
    if (!detailLook || refused()) {
        return;
    }
    index == 0 ? giveScore() : askFriend();
}

void FashionShow::giveScore() {
    // The checked list holds text, so the number is turned into decimal text before it is
    // compared.
    const std::string listNo = GalleryCell::decimal(detailLook->velmiraListNo);
    if (holds(CONFIG::USER_CHECKED_POINT_LIST_ARR, listNo)) {
        send(router::alert(MESSAGE::FASHION_SHOW_POINT_ADD_FAIL));
        return;
    }
    // The vote popup reads the look from the hand-over record, which is also the event's payload.
    const RouterEvent vote = router::pop("POINT", {{key::memberID, detailLook->memberID},
                                                   {"dbNo", GalleryCell::decimal(detailLook->dbNo)},
                                                   {"velmiraListNo", listNo}});
    CONFIG::DATA_OBJ = vote.obj;
    send(vote);
}

// Three cases, tested in order: already a friend gets an alert, a pending request gets an offer to
// cancel it, and anyone else gets the question whether to send one.
void FashionShow::askFriend() {
    const std::string& owner = detailLook->memberID;
    if (holds(CONFIG::USER_FRIEND_ARR, owner)) {
        send(router::alert(MESSAGE::FASHION_SHOW_FRAND_LIVE));
        return;
    }
    if (holds(CONFIG::USER_FRIEND_TEMP_REQUEST_ARR, owner)) {
        // The cancel question carries no record of its own, so the member is handed over here.
        CONFIG::DATA_OBJ = Record{{key::memberID, owner}};
        send(router::confirm("FASHION_SHOW_FRIEND_REQUIRE_CANCEL", MESSAGE::FASHION_SHOW_FRAND_REQUIRE_ING));
        return;
    }
    const RouterEvent ask = router::confirm("FASHION_SHOW_FRIEND_REQUIRE",
                                            MESSAGE::FASHION_SHOW_FRAND_REQUIRE, {{key::memberID, owner}});
    // Written before the send, so the record is in place when the question is handled.
    CONFIG::DATA_OBJ = ask.obj;
    send(ask);
}

void FashionShow::topFN(View view, int index) {
    if (index == 0) {
        openDressRoom();
    } else if (index == 1) {
        openMyRoom();
    } else if (view == View::Detail && index == 2) {
        showDetail(false);
    }
}

void FashionShow::leaveList() {
    send(router::changeScene("INDEX"));
}

} // namespace velmira
