#pragma once

#include <string>

namespace velmira {

class DisplayObject;

/// A named event. Derive from it to carry more (UserEvent, PointerEvent, KeyEvent).
/// target and currentTarget are valid only while the event is being dispatched.
class Event {
public:
    explicit Event(std::string type, bool bubbles = false, bool cancelable = false);
    virtual ~Event() = default;
    Event(const Event&) = default;
    Event& operator=(const Event&) = default;

    const std::string& type() const { return type_; }
    bool bubbles() const { return bubbles_; }
    bool cancelable() const { return cancelable_; }

    DisplayObject* target() const { return target_; }
    DisplayObject* currentTarget() const { return currentTarget_; }

    /// Stops delivery to the objects further up the chain (the current object's listeners still run).
    void stopPropagation() { propagationStopped_ = true; }
    /// Stops delivery at once, also to the rest of the current object's listeners.
    void stopImmediatePropagation() { propagationStopped_ = immediateStopped_ = true; }
    bool propagationStopped() const { return propagationStopped_; }
    bool immediatePropagationStopped() const { return immediateStopped_; }

    /// Asks the sender to skip its default action (the back key leaving the app).
    void preventDefault();
    bool isDefaultPrevented() const { return defaultPrevented_; }

private:
    friend class EventDispatcher;
    friend class DisplayObject;

    std::string type_;
    bool bubbles_;
    bool cancelable_;
    DisplayObject* target_ = nullptr;
    DisplayObject* currentTarget_ = nullptr;
    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

/// Pointer input in stage pixels: the mouse events and the touch events of one finger.
class PointerEvent : public Event {
public:
    PointerEvent(std::string type, bool bubbles, double stageX, double stageY);

    double stageX() const { return stageX_; }
    double stageY() const { return stageY_; }

private:
    double stageX_;
    double stageY_;
};

enum class Key { Back, Backspace, Enter, Other };

/// A key press, sent to the stage's own listeners only. For Key::Back, preventDefault() keeps the
/// platform from acting on the key itself (leaving the app).
class KeyEvent : public Event {
public:
    KeyEvent(Key key, int keyCode);

    Key key() const { return key_; }
    int keyCode() const { return keyCode_; }

private:
    Key key_;
    int keyCode_;
};

} // namespace velmira
