#pragma once

#include "popups/PopupChrome.h"
#include "toolkit/Father.h"

#include <memory>
#include <string>

namespace velmira {

// The first-layer popup host: frames one popup content chosen by its type and holds the back key for it.
class PopupSpClass : public Father {
public:
    explicit PopupSpClass(std::string type);

    const char* className() const override { return "PopupSpClass"; }

    // Whether this build has a content for the popup type.
    static bool hasContent(const std::string& type);

    const std::string& type() const { return type_; }
    DisplayObject* content() const { return content_.get(); }

    void backKeyFN() override;

private:
    std::string type_;
    std::shared_ptr<DisplayObject> content_;
    std::unique_ptr<PopupChrome> chrome_;
};

} // namespace velmira
