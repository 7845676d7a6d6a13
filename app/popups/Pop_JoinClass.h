#pragma once

#include "popups/Pop_AccountClass.h"

namespace velmira {

// The first join step: ID, password twice and e-mail, sent to the server's ID check.
class Pop_JoinClass : public Pop_AccountClass {
public:
    Pop_JoinClass();

    const char* className() const override { return "Pop_JoinClass"; }

protected:
    void upFN(int index) override;

private:
    void okFN();

    TextField* idT_ = nullptr;
    TextField* passT_0_ = nullptr;
    TextField* passT_1_ = nullptr;
    TextField* emailT_ = nullptr;
};

} // namespace velmira
