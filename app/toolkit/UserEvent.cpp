/*
 * Builds a bubbling event on the stack and dispatches it from the sender, so listeners must not
 * keep a reference to it or its record after send() returns.
 */
#include "toolkit/UserEvent.h"

#include "platform/display/DisplayObject.h"

namespace velmira {

UserEvent::UserEvent(std::string name, Record obj, bool bubbles, bool cancelable)
    : Event(std::move(name), bubbles, cancelable), obj_(std::move(obj)) {}

void UserEvent::send(DisplayObject& sender, const std::string& name, Record obj) {
    UserEvent event(name, std::move(obj), true);
    sender.dispatchEvent(event);
}

void UserEvent::send(DisplayObject& sender, const RouterEvent& event) {
    send(sender, event.name, event.obj);
}

} // namespace velmira
