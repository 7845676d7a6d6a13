#pragma once

#include "popups/Pop_AccountClass.h"

namespace velmira {

// A new e-mail address for the logged-in player.
class Pop_Change_EmailClass : public Pop_AccountClass {
public:
    Pop_Change_EmailClass();

    const char* className() const override { return "Pop_Change_EmailClass"; }

protected:
    void upFN(int index) override;

private:
    void okFN();

    TextField* emailT_ = nullptr;
};

} // namespace velmira
