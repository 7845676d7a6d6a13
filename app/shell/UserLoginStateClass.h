#pragma once

#include "platform/display/Clip.h"
#include "toolkit/ButtonGroup.h"

namespace velmira {

// The bar of two buttons at the top right: log in or out, and exit.
class UserLoginStateClass : public Clip {
public:
    UserLoginStateClass();

    const char* className() const override { return "UserLoginStateClass"; }

    // 1 shows the logged-out look, 2 the logged-in look.
    void userLoginNext(int state);
    void btInit();

private:
    void setUpButton(Clip* button, int index);
    void upFN(int index);

    ButtonGroup buttons_;
};

} // namespace velmira
