/*
 * Keeps an ordered child list in step with each child's plain pointer back to its parent, and
 * answers hit tests and bounds from that list. Additions end in linkChild and removals in
 * removeChildAt, which mark the change and send the stage events once the links are updated.
 * Reordering goes through setChildIndex, which keeps the child linked and so sends no events.
 * Edits must not happen during a stage walk, since the walk may be iterating over the same list.
 */
#include "platform/display/Container.h"

#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace velmira {

// Children may be held elsewhere and live on, so their plain parent pointers are cleared before
// they dangle. No removal events are sent here.
Container::~Container() {
    for (const auto& child : children_) {
        child->parent_ = nullptr;
    }
}

void Container::assertTreeNotWalked() const {
    [[maybe_unused]] Stage* s = stage();
    assert((s == nullptr || !s->isBeingWalked()) && "the display tree changed during a walk");
}

void Container::addChild(std::shared_ptr<DisplayObject> child) {
    if (child) {
        int end = numChildren();
        if (child->parent_ == this) {
            // addChildAt unlinks the child first, so the end is counted without it: re-adding one
            // of three children gives index 2.
            --end;
        }
        addChildAt(std::move(child), end);
    }
}

void Container::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) {
        return;
    }
    auto* asContainer = dynamic_cast<Container*>(child.get());
    // contains climbs from this container through its parents, so a match means the child is this
    // container or an ancestor. Linking it would close a loop that such climbs never leave. With
    // asserts compiled out, the call just returns.
    if (asContainer != nullptr && asContainer->contains(this)) {
        assert(false && "a container cannot hold itself or an ancestor");
        return;
    }
    if (child->parent_ != nullptr) {
        child->parent_->removeChild(child.get());
    }
    // Clamped after the removal, which may have shortened this very list. The index counts without
    // the child: moving A to 1 in [A, B, C] gives [B, A, C].
    linkChild(child, std::clamp(index, 0, numChildren()));
}

void Container::linkChild(const std::shared_ptr<DisplayObject>& child, int index) {
    assertTreeNotWalked();
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    markChanged();
    if (stage() != nullptr && child->hasEventListener(events::AddedToStage)) {
        Event joined(events::AddedToStage);
        child->dispatchEvent(joined);
    }
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    return index < 0 ? nullptr : removeChildAt(index);
}

std::shared_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) {
        return nullptr;
    }
    assertTreeNotWalked();
    markChanged();
    bool wasOnStage = stage() != nullptr;
    // This reference keeps the child alive through the erase, for the event and for the caller.
    std::shared_ptr<DisplayObject> child = children_[index];
    children_.erase(children_.begin() + index);
    child->parent_ = nullptr;
    if (wasOnStage && child->hasEventListener(events::RemovedFromStage)) {
        Event left(events::RemovedFromStage);
        child->dispatchEvent(left);
    }
    return child;
}

void Container::setChildren(const std::vector<std::shared_ptr<DisplayObject>>& ordered) {
    auto inOrdered = [&ordered](const DisplayObject* child) {
        return std::any_of(ordered.begin(), ordered.end(),
                           [child](const auto& o) { return o.get() == child; });
    };
    // Runs backwards so that a removal does not shift the positions still to be checked.
    for (int i = numChildren() - 1; i >= 0; --i) {
        if (!inOrdered(children_[i].get())) {
            removeChildAt(i);
        }
    }
    // Settles one position per pass. From [A, B, C] to [C, D, A]: B has already gone, C moves to
    // 0, D is inserted at 1, and A is then already at 2. Entries must not be null.
    for (int i = 0; i < static_cast<int>(ordered.size()); ++i) {
        if (ordered[i]->parent_ == this) {
            setChildIndex(ordered[i].get(), i);
        } else {
            addChildAt(ordered[i], i);
        }
    }
}

void Container::removeChildren() {
    while (!children_.empty()) {
        removeChildAt(numChildren() - 1);
    }
}

DisplayObject* Container::childAt(int index) const {
    return index < 0 || index >= numChildren() ? nullptr : children_[index].get();
}

std::shared_ptr<DisplayObject> Container::sharedChildAt(int index) const {
    return index < 0 || index >= numChildren() ? nullptr : children_[index];
}

DisplayObject* Container::getChildByName(const std::string& name) const {
    for (const auto& child : children_) {
        if (child->name() == name) {
            return child.get();
        }
    }
    return nullptr;
}

int Container::getChildIndex(const DisplayObject* child) const {
    for (int i = 0; i < numChildren(); ++i) {
        if (children_[i].get() == child) {
            return i;
        }
    }
    return -1;
}

void Container::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) {
        return;
    }
    index = std::clamp(index, 0, numChildren() - 1);
    if (from != index) {
        assertTreeNotWalked();
        // Holds the child while it is briefly out of the list, where the erased entry may have
        // been its last owner.
        std::shared_ptr<DisplayObject> keep = children_[from];
        children_.erase(children_.begin() + from);
        children_.insert(children_.begin() + index, keep);
        markChanged();
    }
}

bool Container::contains(const DisplayObject* object) const {
    for (const DisplayObject* node = object; node != nullptr; node = node->parent()) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

DisplayObject* Container::hitTest(Point local) {
    if (!visible() || !mouseEnabled()) {
        return nullptr;
    }
    // Goes from the top down, so the child painted last wins where several overlap.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& child = **it;
        // A zero scale flattens the child, and no point in the parent's units can be mapped back
        // into it.
        if (child.scaleX() == 0 || child.scaleY() == 0) {
            continue;
        }
        if (DisplayObject* hit = child.hitTest(child.parentToLocal(local))) {
            return hit;
        }
    }
    // Reached only after the children declined, and independent of the point; a hidden or
    // mouse-disabled container has already returned nullptr.
    if (capturesPointer_) {
        return this;
    }
    return DisplayObject::hitTest(local);
}

std::optional<Rect> Container::contentBounds() const {
    std::optional<Rect> total = ownBounds();
    for (const auto& child : children_) {
        if (!child->visible()) {
            continue;
        }
        std::optional<Rect> inner = child->contentBounds();
        if (!inner) {
            continue;
        }
        Point a = child->localToParent({inner->left(), inner->top()});
        Point b = child->localToParent({inner->right(), inner->bottom()});
        // A negative scale swaps the corners, hence min and abs: content from 0 to 10 at x 50 with
        // scaleX -2 maps to 50 and 30, giving left 30 and width 20.
        Rect placed{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        total = total ? total->united(placed) : placed;
    }
    return total;
}

} // namespace velmira
