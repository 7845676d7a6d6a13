#pragma once

#include "toolkit/ButtonGroup.h"
#include "toolkit/Father.h"

namespace velmira {

// The information page drawn in the art, with a way back home.
class About : public Father {
public:
    About();

    const char* className() const override { return "About"; }

    void backKeyFN() override;

private:
    ButtonGroup back_;
};

} // namespace velmira
