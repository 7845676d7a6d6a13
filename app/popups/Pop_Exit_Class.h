#pragma once

#include "popups/Pop_QuestionClass.h"

namespace velmira {

// "Will you exit?": yes ends the application.
class Pop_Exit_Class : public Pop_QuestionClass {
public:
    Pop_Exit_Class();

    const char* className() const override { return "Pop_Exit_Class"; }

protected:
    void yesFN() override;
};

} // namespace velmira
