#pragma once

#include "platform/display/Clip.h"

#include <memory>
#include <string>

namespace velmira {

class LoadingExchange;

// The loading popup's content: the moving loading art, and the request that belongs to its loading type.
// It reports only by events; the popup host and the router remove it.
class Pop_LoadingClass : public Clip {
public:
    explicit Pop_LoadingClass(std::string type);
    ~Pop_LoadingClass() override;

    const char* className() const override { return "Pop_LoadingClass"; }

    const std::string& checkType() const { return checkType_; }

private:
    std::string checkType_;
    std::shared_ptr<LoadingExchange> exchange_;
};

} // namespace velmira
