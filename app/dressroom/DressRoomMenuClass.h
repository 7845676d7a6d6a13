#pragma once

#include "platform/display/Clip.h"
#include "toolkit/ButtonGroup.h"

#include <vector>

namespace velmira {

// The category row: one ItemClipBT per garment category, named cat_0 ... cat_11. A release on a button
// raises "CHANGE_ITEM_LIST_CONTENTSP" with its category index.
class DressRoomMenuClass : public Clip {
public:
    static constexpr double GAP = 10;

    DressRoomMenuClass();

    const char* className() const override { return "DressRoomMenuClass"; }

    void btInit() { buttons_.btInit(); }

    int totalCount = 0;
    std::vector<Clip*> buttonArr;

private:
    void upFN(int index);

    ButtonGroup buttons_;
};

} // namespace velmira
