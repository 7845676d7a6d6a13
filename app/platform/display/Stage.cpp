/*
 * Turns raw pointer, key, text and frame calls into events and updates on the display tree. A
 * press records its target and the chain of objects under the finger; moves compare that chain
 * with the new one, and a release or cancel clears it before sending the closing events. Targets,
 * drag and focus are remembered weakly, so the stage does not keep removed objects alive. Hit
 * tests and clip searches run inside a TreeWalk, which ends before listeners or clips get to
 * change the tree.
 */
#include "platform/display/Stage.h"

#include "platform/display/Clip.h"
#include "platform/display/EventNames.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace velmira {

Stage::Stage(double width, double height) : width_(width), height_(height) {}

void Stage::setSize(double width, double height) {
    if (width_ != width || height_ != height) {
        width_ = width;
        height_ = height;
        noteChange();
    }
}

void Stage::resize(double width, double height) {
    setSize(width, height);
    // Sent even when the size stayed the same, and after the fields are set, so listeners read the
    // new size.
    Event event(events::Resize);
    dispatchEvent(event);
}

void Stage::noteChange() {
    changed_ = true;
    // Unlike the flag, the count is not reset by takeChanged().
    ++changeCount_;
}

bool Stage::takeChanged() {
    bool changed = changed_;
    changed_ = false;
    return changed;
}

std::shared_ptr<DisplayObject> Stage::targetAt(double x, double y) {
    DisplayObject* hit = nullptr;
    {
        // The inner scope ends the walk as soon as the hit is known.
        TreeWalk walk(*this);
        hit = hitTest(parentToLocal({x, y}));
    }
    // Drawings and static text are not targets themselves: the touch belongs to the object holding them.
    DisplayObject* target = hit;
    while (target != nullptr && !target->isInteractive()) {
        target = target->parent();
    }
    // Climbs to the root, so the outermost container with mouseChildren off wins. If both a panel
    // and a group inside it are off, the group is chosen first and then replaced by the panel.
    for (DisplayObject* node = target; node != nullptr; node = node->parent()) {
        auto* container = dynamic_cast<Container*>(node->parent());
        if (container != nullptr && !container->mouseChildren()) {
            target = container;
        }
    }
    // The stage itself is reported as nullptr; sendPointer() and objectUnderPoint() turn that back
    // into the stage.
    if (target == nullptr || target == this) {
        return nullptr;
    }
    return target->shared_from_this();
}

DisplayObject* Stage::objectUnderPoint(double x, double y) {
    std::shared_ptr<DisplayObject> target = targetAt(x, y);
    return target ? target.get() : this;
}

Stage::Chain Stage::chainOf(DisplayObject* object) const {
    Chain chain;
    // Ordered from the object upwards, leaving out the stage, which therefore gets no roll-out.
    for (DisplayObject* node = object; node != nullptr && node != this; node = node->parent()) {
        chain.push_back(node->shared_from_this());
    }
    return chain;
}

void Stage::sendPointer(DisplayObject* target, const char* type, bool bubbles) {
    PointerEvent event(type, bubbles, pointer_.x, pointer_.y);
    (target != nullptr ? target : this)->dispatchEvent(event);
}

void Stage::pointerDown(double x, double y) {
    // A second press without a release first closes the earlier one.
    pointerCancel();
    pointer_ = {x, y};
    pressed_ = true;
    std::shared_ptr<DisplayObject> target = targetAt(x, y);
    pressedTarget_ = target;
    Chain chain = chainOf(target.get());
    // Seeds the chain so that the first move can already detect what the finger left.
    hoverChain_.assign(chain.begin(), chain.end());
    if (auto* field = dynamic_cast<TextField*>(target.get()); field != nullptr && field->isInput()) {
        // Focus changes before the press events, so their listeners see the new field.
        setFocus(field);
    }
    sendPointer(target.get(), events::TouchBegin, true);
    sendPointer(target.get(), events::MouseDown, true);
}

void Stage::pointerMove(double x, double y) {
    pointer_ = {x, y};
    // Before the hit test, so the target is found with the dragged object in its new place.
    // Dragging follows the pointer even when nothing is pressed.
    moveDragged();
    if (!pressed_) {
        return;
    }
    std::shared_ptr<DisplayObject> target = targetAt(x, y);
    Chain previous;
    // Objects destroyed since the last event are skipped.
    for (const auto& weak : hoverChain_) {
        if (auto node = weak.lock()) {
            previous.push_back(node);
        }
    }
    Chain current = chainOf(target.get());
    hoverChain_.assign(current.begin(), current.end());
    rollOutOf(previous, current);
    sendPointer(target.get(), events::TouchMove, true);
}

void Stage::rollOutOf(const Chain& previous, const Chain& current) {
    for (const auto& node : previous) {
        // Moving from one button to its neighbour in the same panel rolls out of the button only,
        // as the panel is in both chains.
        if (std::find(current.begin(), current.end(), node) == current.end()) {
            PointerEvent event(events::TouchRollOut, false, pointer_.x, pointer_.y);
            node->dispatchEvent(event);
        }
    }
}

void Stage::pointerCancel() {
    if (!pressed_) {
        return;
    }
    // Cleared before any event goes out, so a listener calling pointerCancel() again finds nothing
    // to cancel.
    pressed_ = false;
    hoverChain_.clear();
    std::shared_ptr<DisplayObject> target = targetAt(pointer_.x, pointer_.y);
    std::shared_ptr<DisplayObject> pressedTarget = pressedTarget_.lock();
    pressedTarget_.reset();
    sendPointer(target.get(), events::TouchEnd, true);
    // Sent even when the finger is still over the pressed object; no MouseUp follows, so a cancel
    // does not act as a click.
    if (pressedTarget) {
        sendPointer(pressedTarget.get(), events::ReleaseOutside, true);
    }
}

void Stage::pointerUp(double x, double y) {
    // Without a press there is nothing to release; just the position is kept.
    if (!pressed_) {
        pointer_ = {x, y};
        return;
    }
    // A release at a new point first counts as a move, bringing the drag and roll-outs up to date.
    if (x != pointer_.x || y != pointer_.y) {
        pointerMove(x, y);
    }
    pointer_ = {x, y};
    pressed_ = false;
    hoverChain_.clear();
    std::shared_ptr<DisplayObject> target = targetAt(x, y);
    std::shared_ptr<DisplayObject> pressedTarget = pressedTarget_.lock();
    pressedTarget_.reset();
    sendPointer(target.get(), events::TouchEnd, true);
    // A release away from the pressed object resets it before the object under the finger acts, so that
    // action has the last word on how its group looks.
    bool overPressed = pressedTarget && target && (target == pressedTarget || [&] {
                           // Releasing over a descendant of the pressed container counts as
                           // releasing over it.
                           auto* container = dynamic_cast<Container*>(pressedTarget.get());
                           return container != nullptr && container->contains(target.get());
                       }());
    if (pressedTarget && !overPressed) {
        sendPointer(pressedTarget.get(), events::ReleaseOutside, true);
    }
    sendPointer(target.get(), events::MouseUp, true);
}

void Stage::startDrag(DisplayObject* object, Rect bounds) {
    if (object == nullptr || object->parent() == nullptr) {
        return;
    }
    dragged_ = object->weak_from_this();
    dragBounds_ = bounds;
    Point finger = object->parent()->globalToLocal(pointer_);
    // Keeps the grab point under the finger, in the parent's units: an object at 100 grabbed at
    // 130 stores -30, so a finger at 150 puts it at 120.
    dragOffset_ = {object->x() - finger.x, object->y() - finger.y};
}

void Stage::stopDrag() {
    dragged_.reset();
}

DisplayObject* Stage::dragged() const {
    return dragged_.lock().get();
}

void Stage::moveDragged() {
    std::shared_ptr<DisplayObject> object = dragged_.lock();
    if (!object || object->parent() == nullptr) {
        return;
    }
    Point finger = object->parent()->globalToLocal(pointer_);
    // The bounds limit the object's position, not its edges. Their width and height must not be
    // negative, as std::clamp needs low not above high.
    double x = std::clamp(finger.x + dragOffset_.x, dragBounds_.left(), dragBounds_.right());
    double y = std::clamp(finger.y + dragOffset_.y, dragBounds_.top(), dragBounds_.bottom());
    object->setPosition(x, y);
}

bool Stage::keyDown(Key key, int keyCode) {
    // The text is edited before the event is sent, so preventDefault() does not hold it back.
    if (key == Key::Backspace) {
        if (TextField* field = focus()) {
            field->backspace();
        }
    }
    KeyEvent event(key, keyCode);
    dispatchEvent(event);
    // True means prevented, the reverse of what dispatchEvent() returns.
    return event.isDefaultPrevented();
}

void Stage::textInput(const std::string& utf8) {
    if (TextField* field = focus()) {
        field->insertText(utf8);
    }
}

TextField* Stage::focus() const {
    std::shared_ptr<DisplayObject> object = focus_.lock();
    auto* field = dynamic_cast<TextField*>(object.get());
    // Checked on each read, so a field that left the stage or stopped being an input loses focus
    // without being told.
    return field != nullptr && field->stage() == this && field->isInput() ? field : nullptr;
}

void Stage::setFocus(TextField* field) {
    if (field == focus()) {
        return;
    }
    if (field != nullptr) {
        focus_ = field->weak_from_this();
    } else {
        focus_.reset();
    }
    // Noted before the event, with focus_ already updated for the listeners.
    noteChange();
    Event event(events::FocusChange);
    dispatchEvent(event);
}

void Stage::activate() {
    active_ = true;
    Event event(events::Activate);
    dispatchEvent(event);
}

void Stage::deactivate() {
    active_ = false;
    Event event(events::Deactivate);
    dispatchEvent(event);
}

namespace {

void collectPlaying(const Container& container, std::vector<std::shared_ptr<Clip>>& out) {
    for (const auto& child : container.children()) {
        auto* asContainer = dynamic_cast<Container*>(child.get());
        if (asContainer == nullptr) {
            continue;
        }
        if (auto* clip = dynamic_cast<Clip*>(asContainer); clip != nullptr && clip->isPlaying()) {
            // The dynamic cast above proved the type. Strong references keep the clips alive while
            // enterFrame() advances them.
            out.push_back(std::static_pointer_cast<Clip>(child));
        }
        // Descends through stopped clips too, since a clip inside may be playing. Parents come
        // before their children in the list.
        collectPlaying(*asContainer, out);
    }
}

bool anyPlaying(const Container& container) {
    for (const auto& child : container.children()) {
        auto* asContainer = dynamic_cast<Container*>(child.get());
        if (asContainer == nullptr) {
            continue;
        }
        if (auto* clip = dynamic_cast<Clip*>(asContainer); clip != nullptr && clip->isPlaying()) {
            return true;
        }
        // Stops at the first playing clip, without building a list.
        if (anyPlaying(*asContainer)) {
            return true;
        }
    }
    return false;
}

} // namespace

bool Stage::hasPlayingClips() {
    TreeWalk walk(*this);
    return anyPlaying(*this);
}

void Stage::enterFrame() {
    // Collected first and advanced after the walk, so a clip may change the tree. One that starts
    // or joins during this frame is not in the list and waits for the next.
    std::vector<std::shared_ptr<Clip>> playing;
    {
        TreeWalk walk(*this);
        collectPlaying(*this, playing);
    }
    for (const auto& clip : playing) {
        // An earlier clip in the list may have removed this one from the stage.
        if (clip->stage() == this) {
            clip->advanceFrame();
        }
    }
}

} // namespace velmira
