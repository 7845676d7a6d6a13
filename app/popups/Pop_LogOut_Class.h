#pragma once

#include "popups/Pop_QuestionClass.h"

namespace velmira {

// "Will you logout?": yes logs out and shows the home scene.
class Pop_LogOut_Class : public Pop_QuestionClass {
public:
    Pop_LogOut_Class();

    const char* className() const override { return "Pop_LogOut_Class"; }

protected:
    void yesFN() override;
};

} // namespace velmira
