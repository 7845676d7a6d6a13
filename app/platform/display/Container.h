#pragma once

#include "platform/display/DisplayObject.h"

#include <memory>
#include <vector>

namespace velmira {

/// A display object that owns an ordered list of children, painted and hit-tested bottom to top.
class Container : public DisplayObject {
public:
    Container() = default;
    /// Children that outlive their container (held elsewhere) are left without a parent.
    ~Container() override;

    const char* className() const override { return "Container"; }

    /// Appends child on top. A child that has another parent is first removed from it. Adding an ancestor
    /// of this container (or itself) is refused.
    void addChild(std::shared_ptr<DisplayObject> child);
    void addChildAt(std::shared_ptr<DisplayObject> child, int index);
    /// Unlinks child and returns it (nullptr when it is not a child of this container).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* childAt(int index) const;
    std::shared_ptr<DisplayObject> sharedChildAt(int index) const;
    /// The first child with this name, bottom to top.
    DisplayObject* getChildByName(const std::string& name) const;
    template <class T> T* getChildByNameAs(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    /// True for this container itself and for every descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    /// False makes the container the pointer's target for touches on any of its descendants.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool enabled) { mouseChildren_ = enabled; }

    /// True makes the container the target of every touch that none of its children takes, wherever on or
    /// off the display it lands: an open popup, so that nothing beneath it is ever touched.
    bool capturesPointer() const { return capturesPointer_; }
    void setCapturesPointer(bool captures) { capturesPointer_ = captures; }

    DisplayObject* hitTest(Point local) override;
    bool isInteractive() const override { return true; }

protected:
    std::optional<Rect> contentBounds() const override;
    /// Makes ordered the list of children: those that leave are removed, those that come are added, and those
    /// in both only change place (they are not removed and added again).
    void setChildren(const std::vector<std::shared_ptr<DisplayObject>>& ordered);

private:
    void linkChild(const std::shared_ptr<DisplayObject>& child, int index);
    void assertTreeNotWalked() const;

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
    bool capturesPointer_ = false;
};

} // namespace velmira
