#pragma once

#include "galleries/GalleryScene.h"

namespace velmira {

// The looks entered in the fashion show, in one of three lists: the best-ranked, the newest and the player's
// own. From an entry's detail the player gives it a score or asks its owner to be a friend.
class FashionShow : public GalleryScene {
public:
    FashionShow();

    const char* className() const override { return "FashionShow"; }

    void resetPointFN() override;

    // The list type this scene shows, sent with each of its block requests. A pick of another type leaves it
    // as it is: the loading that the pick starts replaces the scene by one of the new type, and when that
    // loading does not complete this scene goes on showing, titling and paging the list it has.
    const int List_Data_Type;

    static const char* title(int listType);

protected:
    std::shared_ptr<GalleryCell> makeCell() const override;
    void requestBlock(long long start, GalleryBlockRequest::ReplyHandler onReply,
                      GalleryBlockRequest::FailureHandler onFailure) override;
    void showInfoTextFN() override;
    void buildListItems() override;
    void buildDetailItems() override;
    void detailItems(const LookRecord& look) override;
    void topFN(View view, int index) override;
    void leaveList() override;

private:
    void menuFN(int index);
    void detailButtonFN(int index);
    // The refusals both detail buttons share; true when one was shown.
    bool refused();
    void giveScore();
    void askFriend();

    ButtonGroup menu_;
    ButtonGroup detailButtons_;
};

} // namespace velmira
