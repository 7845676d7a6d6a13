#pragma once

#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

namespace velmira {

// The vote popup: five stars choose a score from 1 to 5 for the fashion show's look in DATA_OBJ, send
// (bt_0) asks for its loading popup and cancel (bt_1) closes the popup.
class Pop_AddPoint_Class : public Father {
public:
    static constexpr int STAR_COUNT = 5;

    Pop_AddPoint_Class();

    const char* className() const override { return "Pop_AddPoint_Class"; }

    int pointValue() const { return pointValue_; }

private:
    // A star acts on press: the score is its number and pointStarMC shows that frame.
    void starDownFN(int score);
    void upFN(int index);

    int pointValue_ = 1;
    ButtonGroup buttons_;
};

} // namespace velmira
