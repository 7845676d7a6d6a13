#pragma once

#include "platform/display/Container.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

#include <memory>
#include <string>
#include <vector>

namespace velmira {

class Friend_List_Class;

// The friend list popup: the logged-in player's friends five to a page, a row each, with page buttons and
// the page count in controlMC, the no-data clip when there are none, and a close button (bt_0).
class Pop_Friend_List_Class : public Father {
public:
    static constexpr int listPer = 5;
    static constexpr double ROW_TOP = 80;
    static constexpr double ROW_PITCH = 47;

    Pop_Friend_List_Class();

    const char* className() const override { return "Pop_Friend_List_Class"; }

    int listTotal() const { return listTotal_; }
    int listPageNow() const { return listPageNow_; }
    int listPageTotal() const { return listPageTotal_; }
    Container* rows() const { return rowsSp_.get(); }

private:
    void listInitFN();
    void pageInitFN();
    void controlInitFN();
    void pageUpFN(int index);
    Clip* control(const std::string& name) const;

    // The friends as read once from USER_FRIEND_ARR: each ID once, no empty items.
    std::vector<std::string> friends_;
    int listTotal_ = 0;
    int listPageNow_ = 0;
    int listPageTotal_ = 0;
    std::shared_ptr<Container> rowsSp_;
    ButtonGroup pageButtons_;
    ButtonGroup closeButton_;
};

} // namespace velmira
