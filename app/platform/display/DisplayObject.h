#pragma once

#include "platform/display/EventDispatcher.h"
#include "platform/display/Geometry.h"

#include <memory>
#include <optional>
#include <string>

namespace velmira {

class Container;
class Stage;

/// A node of the display tree: position and scale in its parent's units, alpha, visibility and whether the
/// pointer sees it. Its parent owns it; it knows the parent by a plain pointer that removal clears.
/// Make display objects with std::make_shared: dispatch keeps the objects of a bubbling chain alive through
/// shared_from_this.
class DisplayObject : public EventDispatcher, public std::enable_shared_from_this<DisplayObject> {
public:
    DisplayObject() = default;
    ~DisplayObject() override = default;

    virtual const char* className() const = 0;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double x);
    void setY(double y);
    void setPosition(double x, double y);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double scale);
    void setScaleY(double scale);
    void setScale(double scale);
    double alpha() const { return alpha_; }
    void setAlpha(double alpha);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    /// False hides this object and everything under it from the pointer; objects below get the touch.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool enabled) { mouseEnabled_ = enabled; }

    Container* parent() const { return parent_; }
    /// The stage this object is attached to, or nullptr while it is detached.
    Stage* stage() const;
    /// The topmost ancestor (this object when it has no parent).
    const DisplayObject* root() const;

    /// The visible extent of this object and its visible descendants in the units of targetSpace (the
    /// stage's units when targetSpace is nullptr). An object that draws nothing gives an empty rectangle at
    /// its origin.
    Rect bounds(const DisplayObject* targetSpace) const;
    /// The visible bounds in the parent's units.
    double width() const;
    double height() const;
    /// Scales the object so that its visible bounds take the given size; does nothing while it draws nothing.
    void setWidth(double width);
    void setHeight(double height);

    Point localToGlobal(Point local) const;
    Point globalToLocal(Point global) const;
    Point localToParent(Point local) const;
    Point parentToLocal(Point inParent) const;

    /// The deepest visible, mouse-enabled object under a point given in this object's own units, or nullptr.
    virtual DisplayObject* hitTest(Point local);

    /// Delivers event to this object's listeners and, when it bubbles and this object is on the stage, to
    /// those of every ancestor. The chain is taken now and held by strong references: listeners may remove
    /// any of its objects. Returns false when a listener called preventDefault().
    bool dispatchEvent(Event& event);

    /// Whether the pointer's events name this object as their target rather than its parent.
    virtual bool isInteractive() const { return false; }

    /// The extent of what this object itself draws, in its own units (children excluded).
    virtual std::optional<Rect> ownBounds() const { return std::nullopt; }

protected:
    /// Tells the stage, if any, that something visible changed.
    void markChanged() const;
    /// Assigns value to a field that shows, telling the stage when it differs.
    template <class T> void changeTo(T& field, const T& value) {
        if (!(field == value)) {
            field = value;
            markChanged();
        }
    }
    /// The visible extent in own units including visible descendants.
    virtual std::optional<Rect> contentBounds() const { return ownBounds(); }

private:
    friend class Container;

    std::string name_;
    double x_ = 0;
    double y_ = 0;
    double scaleX_ = 1;
    double scaleY_ = 1;
    double alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    Container* parent_ = nullptr;
};

} // namespace velmira
