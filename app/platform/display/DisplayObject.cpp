/*
 * Implements the node's transform, its links up to the stage and the delivery of events. Setters
 * compare before writing, so only a real difference reaches the stage through markChanged().
 * Coordinates pass one level at a time through localToParent() and its inverse, and sizes are
 * derived from contentBounds() rather than stored. dispatchEvent() fixes the chain of receivers
 * first and then calls their listeners from the target upwards.
 */
#include "platform/display/DisplayObject.h"

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmira {

void DisplayObject::setX(double x) {
    changeTo(x_, x);
}

void DisplayObject::setY(double y) {
    changeTo(y_, y);
}

void DisplayObject::setPosition(double x, double y) {
    setX(x);
    setY(y);
}

void DisplayObject::setScaleX(double scale) {
    changeTo(scaleX_, scale);
}

void DisplayObject::setScaleY(double scale) {
    changeTo(scaleY_, scale);
}

void DisplayObject::setScale(double scale) {
    setScaleX(scale);
    setScaleY(scale);
}

void DisplayObject::setAlpha(double alpha) {
    // Clamped before comparing, so 1.5 on an opaque object counts as no change.
    changeTo(alpha_, std::clamp(alpha, 0.0, 1.0));
}

void DisplayObject::setVisible(bool visible) {
    changeTo(visible_, visible);
}

const DisplayObject* DisplayObject::root() const {
    const DisplayObject* node = this;
    while (node->parent_ != nullptr) {
        node = node->parent_;
    }
    return node;
}

Stage* DisplayObject::stage() const {
    // A tree is on stage exactly when its root is a Stage; for another root the cast gives
    // nullptr.
    return dynamic_cast<Stage*>(const_cast<DisplayObject*>(root()));
}

void DisplayObject::markChanged() const {
    if (Stage* s = stage()) {
        s->noteChange();
    }
}

Point DisplayObject::localToParent(Point local) const {
    return {x_ + local.x * scaleX_, y_ + local.y * scaleY_};
}

Point DisplayObject::parentToLocal(Point inParent) const {
    // A collapsed axis cannot be inverted, so it maps to 0 instead of dividing by zero.
    double sx = scaleX_ == 0 ? 0 : (inParent.x - x_) / scaleX_;
    double sy = scaleY_ == 0 ? 0 : (inParent.y - y_) / scaleY_;
    return {sx, sy};
}

Point DisplayObject::localToGlobal(Point local) const {
    Point p = local;
    // Runs through the root too, so the stage's own position and scale are included.
    for (const DisplayObject* node = this; node != nullptr; node = node->parent_) {
        p = node->localToParent(p);
    }
    return p;
}

Point DisplayObject::globalToLocal(Point global) const {
    if (parent_ == nullptr) {
        return parentToLocal(global);
    }
    // Outermost transform first: undoing goes in the reverse order of localToGlobal().
    return parentToLocal(parent_->globalToLocal(global));
}

Rect DisplayObject::bounds(const DisplayObject* targetSpace) const {
    std::optional<Rect> local = contentBounds();
    Rect box = local.value_or(Rect{});
    Point a = localToGlobal({box.left(), box.top()});
    Point b = localToGlobal({box.right(), box.bottom()});
    if (targetSpace != nullptr) {
        a = targetSpace->globalToLocal(a);
        b = targetSpace->globalToLocal(b);
    }
    // Either corner may be the smaller one after a negative scale.
    return Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

double DisplayObject::width() const {
    std::optional<Rect> local = contentBounds();
    return local ? local->width * std::abs(scaleX_) : 0;
}

double DisplayObject::height() const {
    std::optional<Rect> local = contentBounds();
    return local ? local->height * std::abs(scaleY_) : 0;
}

void DisplayObject::setWidth(double width) {
    std::optional<Rect> local = contentBounds();
    if (local && local->width > 0) {
        // Keeps a mirrored object mirrored: local width 50 at scale -1 set to 100 gives scale -2,
        // and width() then returns 100.
        setScaleX((scaleX_ < 0 ? -width : width) / local->width);
    }
}

void DisplayObject::setHeight(double height) {
    std::optional<Rect> local = contentBounds();
    if (local && local->height > 0) {
        setScaleY((scaleY_ < 0 ? -height : height) / local->height);
    }
}

DisplayObject* DisplayObject::hitTest(Point local) {
    if (!visible_ || !mouseEnabled_) {
        return nullptr;
    }
    std::optional<Rect> box = ownBounds();
    return box && box->contains(local.x, local.y) ? this : nullptr;
}

bool DisplayObject::dispatchEvent(Event& event) {
    // The chain is fixed now. Nodes owned by a shared_ptr are kept alive by it; one that is not (a stage
    // held by its backend, an object still in its constructor) outlives the call anyway.
    struct Link {
        DisplayObject* node;
        std::shared_ptr<DisplayObject> keepAlive;
    };
    std::vector<Link> chain;
    chain.push_back({this, weak_from_this().lock()});
    // Off the stage even a bubbling event reaches this object alone.
    if (event.bubbles() && stage() != nullptr) {
        for (Container* node = parent_; node != nullptr; node = node->parent_) {
            chain.push_back({node, node->weak_from_this().lock()});
        }
    }
    event.target_ = this;
    for (const Link& link : chain) {
        link.node->notifyListeners(event, link.node);
        // Tested after the whole node was served, so stopPropagation() spares the ancestors but
        // not the node's remaining listeners.
        if (event.propagationStopped()) {
            break;
        }
    }
    // The references in chain end with this call, so the pointer must not stay behind.
    event.currentTarget_ = nullptr;
    return !event.isDefaultPrevented();
}

} // namespace velmira
