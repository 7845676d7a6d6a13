#pragma once

#include "platform/display/Clip.h"
#include "toolkit/ButtonGroup.h"

#include <string>

namespace velmira {

// One row of the friend list: the friend's ID, a button to the friend's room (go_bt) and one that asks
// whether to delete the friend (delete_bt).
class Friend_List_Class : public Clip {
public:
    explicit Friend_List_Class(std::string dataObj);

    const char* className() const override { return "Friend_List_Class"; }

    const std::string& dataObj() const { return dataObj_; }

    // Shows the friend's ID in friendIDTxt.
    void initDataFN();

private:
    void upFN(int index);

    std::string dataObj_;
    ButtonGroup buttons_;
};

} // namespace velmira
