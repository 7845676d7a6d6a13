/*
 * Sets the fixed traits of each event at construction; delivery state is filled in later during
 * dispatch.
 */
#include "platform/display/Event.h"

#include "platform/display/EventNames.h"

namespace velmira {

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}

void Event::preventDefault() {
    // Ignored for other events, so dispatchEvent() still returns true for them.
    if (cancelable_) {
        defaultPrevented_ = true;
    }
}

PointerEvent::PointerEvent(std::string type, bool bubbles, double stageX, double stageY)
    : Event(std::move(type), bubbles), stageX_(stageX), stageY_(stageY) {}

KeyEvent::KeyEvent(Key key, int keyCode)
    : Event(events::KeyDown, false, true), key_(key), keyCode_(keyCode) {}

} // namespace velmira
