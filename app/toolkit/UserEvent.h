#pragma once

#include "platform/display/Event.h"
#include "state/Record.h"
#include "toolkit/RouterEvent.h"

#include <string>

namespace velmira {

class DisplayObject;

// The one event by which contents talk to the router: a name and a payload record.
class UserEvent : public Event {
public:
    UserEvent(std::string name, Record obj, bool bubbles = false, bool cancelable = false);

    const Record& obj() const { return obj_; }

    // Sends a bubbling UserEvent from sender; it reaches the router only while sender is on the stage.
    static void send(DisplayObject& sender, const std::string& name, Record obj = {});
    static void send(DisplayObject& sender, const RouterEvent& event);

private:
    Record obj_;
};

} // namespace velmira
