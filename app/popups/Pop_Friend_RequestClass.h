#pragma once

#include "toolkit/Father.h"

namespace velmira {

// The friend request question's content: the ID of the first waiting request, with accept (bt_0) and refuse
// (bt_1), which the second-layer host wires. It holds the back key while it is up and does nothing with it.
class Pop_Friend_RequestClass : public Father {
public:
    // DATA_OBJ becomes a record holding only memberID, the asker.
    Pop_Friend_RequestClass();

    const char* className() const override { return "Pop_Friend_RequestClass"; }
};

} // namespace velmira
