#pragma once

#include "platform/display/Clip.h"
#include "toolkit/ButtonGroup.h"
#include "toolkit/RouterEvent.h"

#include <string>

namespace velmira {

// A yes-or-no question of the first popup layer: the text in descT, yes on bt_0 and no on bt_1.
class Pop_QuestionClass : public Clip {
public:
    Pop_QuestionClass(const std::string& symbol, const std::string& desc);

protected:
    virtual void yesFN() = 0;
    // Closes the question; the scene gets the back key.
    void noFN();
    void send(const RouterEvent& event);

private:
    void upFN(int index);

    ButtonGroup buttons_;
};

} // namespace velmira
