#pragma once

#include "galleries/GalleryScene.h"

#include <string>

namespace velmira {

// One friend's saved looks, to look at only; back leads to the player's own my room.
class FriendRoom : public GalleryScene {
public:
    FriendRoom();

    const char* className() const override { return "FriendRoom"; }

    // The friend whose looks these are, as the friend list named them when it opened the room.
    const std::string friendID;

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
    // The flag clips of the header and of the detail view.
    void showFlag(int frame);
};

} // namespace velmira
