#pragma once

#include "platform/display/Container.h"
#include "platform/display/Event.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace velmira {

class TextField;

/// The root of the display tree and the full-screen display. The backend feeds it input in stage pixels
/// (pointerDown/Move/Up, keyDown, textInput), the size and the lifecycle; the stage turns them into events.
///
/// One finger (or the mouse) produces both kinds of pointer event: the object under it hears "mouseDown" /
/// "mouseUp", the chain under it hears "touchBegin" / "touchMove" / "touchEnd", each object the finger leaves
/// while pressed hears "touchRollOut" (not bubbling), and the pressed object hears "releaseOutside" when the
/// finger is lifted outside it, before the object under the finger hears "mouseUp" (so that object's action
/// has the last word). The target is the innermost interactive object (a Container or an input TextField)
/// under the finger, or the stage itself; drawings and static text give their touches to their holder.
class Stage : public Container {
public:
    Stage(double width, double height);

    const char* className() const override { return "Stage"; }

    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    /// Sets the full-screen size without telling anyone (start-up).
    void setSize(double width, double height);
    /// Sets the full-screen size and sends "resize" to the stage's listeners.
    void resize(double width, double height);

    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    /// A release with no press in progress (the press happened outside the window) is ignored.
    void pointerUp(double x, double y);
    /// Ends a press without a release (the window lost the pointer, the app went to the background): the
    /// chain under the finger hears "touchEnd" and the pressed object "releaseOutside"; nothing hears
    /// "mouseUp". A new press while one is in progress cancels the old one first.
    void pointerCancel();
    bool pointerIsDown() const { return pressed_; }
    Point pointerPosition() const { return pointer_; }

    /// Makes object follow the finger inside bounds (in its parent's units), keeping the offset it has to
    /// the finger now. A bounds rectangle of zero height fixes y, of zero width fixes x.
    void startDrag(DisplayObject* object, Rect bounds);
    void stopDrag();
    DisplayObject* dragged() const;

    /// A key press: "keyDown" to the stage's listeners; backspace also edits the focused field. Returns
    /// true when a listener prevented the default action (the backend then keeps the app open on Back).
    bool keyDown(Key key, int keyCode = 0);
    /// Typed text for the focused input field.
    void textInput(const std::string& utf8);

    /// The focused input field, or nullptr (also when the field has left the stage).
    TextField* focus() const;
    void setFocus(TextField* field);

    void activate();
    void deactivate();
    bool isActive() const { return active_; }

    /// One display frame: every playing Clip on the stage moves on by one frame. The backend calls it once
    /// per frame of its clock.
    void enterFrame();
    /// Whether a Clip on the stage is playing (an idle backend may sleep past frames when none is).
    bool hasPlayingClips();

    /// True when something visible changed since the last call; reading clears it.
    bool takeChanged();
    /// Counts visible changes; never cleared.
    std::uint64_t changeCount() const { return changeCount_; }
    void noteChange();

    /// The object that pointer events at a stage point name as their target (the stage when nothing else).
    DisplayObject* objectUnderPoint(double x, double y);

    /// Marks a walk of the tree (rendering, hit testing) during which the tree must not change.
    class TreeWalk {
    public:
        explicit TreeWalk(Stage& stage) : stage_(stage) { ++stage_.walkDepth_; }
        ~TreeWalk() { --stage_.walkDepth_; }
        TreeWalk(const TreeWalk&) = delete;
        TreeWalk& operator=(const TreeWalk&) = delete;

    private:
        Stage& stage_;
    };
    bool isBeingWalked() const { return walkDepth_ > 0; }

private:
    using Chain = std::vector<std::shared_ptr<DisplayObject>>;

    std::shared_ptr<DisplayObject> targetAt(double x, double y);
    Chain chainOf(DisplayObject* object) const;
    void sendPointer(DisplayObject* target, const char* type, bool bubbles);
    void moveDragged();
    void rollOutOf(const Chain& previous, const Chain& current);

    double width_;
    double height_;
    Point pointer_;
    bool pressed_ = false;
    std::weak_ptr<DisplayObject> pressedTarget_;
    std::vector<std::weak_ptr<DisplayObject>> hoverChain_;
    std::weak_ptr<DisplayObject> dragged_;
    Rect dragBounds_;
    Point dragOffset_;
    std::weak_ptr<DisplayObject> focus_;
    bool active_ = true;
    bool changed_ = true;
    std::uint64_t changeCount_ = 0;
    int walkDepth_ = 0;
};

} // namespace velmira
