/*
 * Wires mouse listeners to buttons so that a press changes the look and a release over the button
 * runs one shared action with that button's index. The group holds its buttons weakly and keeps
 * the listener ids, which is how it detaches itself again. The listeners capture the group's
 * address, so they have to be removed before the group goes away.
 */
#include "toolkit/ButtonGroup.h"

#include "platform/display/Clip.h"
#include "platform/display/EventNames.h"
#include "toolkit/SoundClass.h"

#include <algorithm>

namespace velmira {

ButtonGroup::ButtonGroup(Action upFN, Kind kind) : action_(std::move(upFN)), kind_(kind) {}

ButtonGroup::~ButtonGroup() {
    clear();
}

void ButtonGroup::add(Clip* button, int index) {
    auto same =
        std::find_if(entries_.begin(), entries_.end(), [index](const Entry& e) { return e.index == index; });
    // Freeing the slot comes before the null check, so adding a null button under a used index
    // empties that index.
    if (same != entries_.end()) {
        release(*same);
        entries_.erase(same);
    }
    if (!button) {
        return;
    }
    button->setMouseChildren(false);
    button->gotoAndStop(1);
    Clip* raw = button;
    // shared_from_this needs a button already owned by a shared_ptr. The listeners take the raw
    // pointer, since a shared one stored inside the button would keep it alive for good.
    Entry entry{std::static_pointer_cast<Clip>(button->shared_from_this()), index, {}};
    entry.listeners.push_back(
        button->addEventListener(events::MouseDown, [this, raw](Event&) { downFN(*raw); }));
    entry.listeners.push_back(
        button->addEventListener(events::MouseUp, [this, raw, index](Event&) { upFN(*raw, index); }));
    entry.listeners.push_back(
        button->addEventListener(events::ReleaseOutside, [this, raw](Event&) { noFN(*raw); }));
    entries_.push_back(std::move(entry));
}

void ButtonGroup::clear() {
    for (auto& entry : entries_) {
        release(entry);
    }
    entries_.clear();
}

void ButtonGroup::btInit() {
    for (auto& entry : entries_) {
        if (auto button = entry.button.lock()) {
            button->gotoAndStop(1);
        }
    }
}

void ButtonGroup::downFN(Clip& button) {
    if (kind_ == Kind::Single) {
        button.nextFrame();
    } else {
        // Resetting has to come first, or it would put the pressed button back on frame 1 too.
        btInit();
        button.gotoAndStop(2);
    }
    SoundClass::play();
}

void ButtonGroup::upFN(Clip& button, int index) {
    // The look is restored before the action runs, so frames that the action sets are not undone
    // afterwards.
    noFN(button);
    if (action_) {
        action_(index);
    }
}

void ButtonGroup::noFN(Clip& button) {
    if (kind_ == Kind::Single) {
        // Steps back relative to the current frame, so a button pressed on frame 3 goes to 4 and
        // returns to 3, not to 1.
        button.prevFrame();
    } else {
        btInit();
    }
}

void ButtonGroup::release(Entry& entry) {
    if (auto button = entry.button.lock()) {
        for (ListenerId id : entry.listeners) {
            button->removeEventListener(id);
        }
    }
    entry.listeners.clear();
}

} // namespace velmira
