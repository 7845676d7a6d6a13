#pragma once

#include "platform/display/Clip.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/RouterEvent.h"

#include <string>

namespace velmira {

// The second join step: the player picks one of the 197 national flags for the ID that passed step 1.
class Pop_FlagClass : public Clip {
public:
    static constexpr int keyTotalFlag = 197;
    static constexpr int colCountFlag = 10;
    static constexpr int rowCountFlag = 20;
    static constexpr double FLAG_PITCH_X = 70;
    static constexpr double FLAG_PITCH_Y = 50;

    Pop_FlagClass();

    const char* className() const override { return "Pop_FlagClass"; }

    int selectFlagIndex() const { return selectFlagIndex_; }

    // Leaving the flag step: releases the ID that step 1 reserved, clears the user info and brings back an
    // empty join popup. sender is the content that asks for the join popup.
    static void leaveFN(DisplayObject& sender);

private:
    void buildGrid();
    // Shrinks the grid on screens too short for it, so the whole popup and its close button stay in view.
    void fitGrid();
    void flagUpFN(int index);
    void upFN(int index);
    void okFN();
    void send(const RouterEvent& event);

    ButtonGroup buttons_;
    int selectFlagIndex_ = keyTotalFlag;
};

} // namespace velmira
