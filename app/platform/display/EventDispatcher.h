#pragma once

#include "platform/display/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velmira {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

/// Listener registry of one object. Adding or removing listeners while an event is being delivered is safe:
/// a listener removed during delivery is not called afterwards, one added during delivery hears the next
/// event.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    virtual ~EventDispatcher() = default;

    /// Returns an id for removeEventListener; ids are never 0 and never reused.
    ListenerId addEventListener(const std::string& type, Listener listener);
    /// Removing an unknown or already removed id does nothing.
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    void removeAllEventListeners();
    bool hasEventListener(const std::string& type) const;

protected:
    /// Calls this object's listeners for event.type() with currentTarget set to `self`.
    void notifyListeners(Event& event, DisplayObject* self);

private:
    struct Entry {
        ListenerId id;
        std::string type;
        Listener listener;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> entries_;
};

} // namespace velmira
