#pragma once

#include "popups/Pop_AccountClass.h"

namespace velmira {

// A new password for the logged-in player, typed twice.
class Pop_Change_PassClass : public Pop_AccountClass {
public:
    Pop_Change_PassClass();

    const char* className() const override { return "Pop_Change_PassClass"; }

protected:
    void upFN(int index) override;

private:
    void okFN();

    TextField* passT_0_ = nullptr;
    TextField* passT_1_ = nullptr;
};

} // namespace velmira
