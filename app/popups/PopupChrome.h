#pragma once

#include "platform/display/Clip.h"
#include "toolkit/ButtonGroup.h"

#include <functional>
#include <memory>

namespace velmira {

// What both popup hosts put around a content: the full-display backdrop, the nine-piece frame sized to the
// content and the close button above the frame's top right corner.
class PopupChrome {
public:
    // Builds into host, bottom to top: backdrop, frame, content. The close button calls onClose on release.
    PopupChrome(Clip& host, std::shared_ptr<DisplayObject> content, std::function<void()> onClose);

    void hideFrame();
    Clip* frame() const { return frame_.get(); }

private:
    void layOutFrame(double contentHeight);

    std::shared_ptr<Clip> backdrop_;
    std::shared_ptr<Clip> frame_;
    ButtonGroup close_;
};

} // namespace velmira
