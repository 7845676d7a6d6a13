/*
 * Stores listeners in the order they were added and calls those whose type matches. Entries are
 * shared between the registry and a snapshot taken for each delivery, and their removed flag tells
 * a running delivery about removals. This lets listeners change the registry while it is in use.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>
#include <atomic>

namespace velmira {

namespace {
// Shared by all dispatchers, so an id from one object never matches a listener of another.
std::atomic<ListenerId> nextListenerId{1};
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener) {
    ListenerId id = nextListenerId++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, type, std::move(listener)}));
    return id;
}

void EventDispatcher::removeEventListener(ListenerId id) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
    if (it != entries_.end()) {
        (*it)->removed = true;
        entries_.erase(it);
    }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
    std::erase_if(entries_, [&type](const auto& e) {
        if (e->type != type) {
            return false;
        }
        // A delivery in progress may still hold this entry; erasing alone would not stop the call.
        e->removed = true;
        return true;
    });
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& entry : entries_) {
        entry->removed = true;
    }
    entries_.clear();
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&type](const auto& e) { return e->type == type; });
}

void EventDispatcher::notifyListeners(Event& event, DisplayObject* self) {
    // Iterating entries_ directly would break when a listener adds or removes one.
    std::vector<std::shared_ptr<Entry>> listening;
    for (const auto& entry : entries_) {
        if (entry->type == event.type()) {
            listening.push_back(entry);
        }
    }
    for (const auto& entry : listening) {
        if (entry->removed) {
            continue;
        }
        // Set before each call, since a listener that dispatches the same event again leaves it
        // null.
        event.currentTarget_ = self;
        // A copy: the listener may remove itself, which must not destroy the function while it runs.
        Listener listener = entry->listener;
        listener(event);
        if (event.immediatePropagationStopped()) {
            break;
        }
    }
}

} // namespace velmira
