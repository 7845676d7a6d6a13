#pragma once

#include "popups/Pop_AccountClass.h"

namespace velmira {

// Log in with ID and password; the way to the join and find popups.
class Pop_LoginClass : public Pop_AccountClass {
public:
    Pop_LoginClass();

    const char* className() const override { return "Pop_LoginClass"; }

protected:
    void upFN(int index) override;

private:
    void loginFN();

    TextField* idT_ = nullptr;
    TextField* passT_ = nullptr;
};

} // namespace velmira
