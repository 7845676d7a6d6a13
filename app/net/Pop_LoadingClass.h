#pragma once

#include "platform/Clip.h"

#include <string>

namespace vm {

// The loading popup's content: the moving loading art, and the request that belongs to its loading type.
class Pop_LoadingClass : public Clip {
public:
    explicit Pop_LoadingClass(std::string type);

    const char* className() const override { return "Pop_LoadingClass"; }

    const std::string& checkType() const { return checkType_; }

private:
    std::string checkType_;
};

} // namespace vm
