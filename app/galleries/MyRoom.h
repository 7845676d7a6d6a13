#pragma once

#include "galleries/GalleryScene.h"

namespace velmira {

// The player's own saved looks: delete one, enter it in the fashion show or withdraw it; the menu leads to
// the friend list and to the password and e-mail popups.
class MyRoom : public GalleryScene {
public:
    MyRoom();

    const char* className() const override { return "MyRoom"; }

    void resetAttendShowFocusFN() override;

protected:
    std::shared_ptr<GalleryCell> makeCell() const override;
    void requestBlock(long long start, GalleryBlockRequest::ReplyHandler onReply,
                      GalleryBlockRequest::FailureHandler onFailure) override;
    bool clicksOnHeldPage() const override { return false; }
    void showInfoTextFN() override;
    void buildListItems() override;
    void buildDetailItems() override;
    void detailItems(const LookRecord& look) override;
    void topFN(View view, int index) override;
    void leaveList() override;

private:
    void menuFN(int index);
    void detailButtonFN(int index);
    void showEntryState();

    ButtonGroup menu_;
    ButtonGroup detailButtons_;
};

} // namespace velmira
