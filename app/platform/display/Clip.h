#pragma once

#include "platform/display/Container.h"
#include "platform/display/SymbolDef.h"

#include <memory>
#include <vector>

namespace velmira {

/// A Container built from a symbol: frames of layers, frame 1 first. Changing frame rebuilds the children
/// that the frames place; a named child of the same name and kind in both frames is kept (its text and state
/// survive, its position comes from the new frame). Children added by code stay across frame changes.
class Clip : public Container {
public:
    /// symbols finds the symbols of child instances; it must outlive the clip.
    Clip(const SymbolDef& def, const SymbolSource* symbols);

    const char* className() const override { return "Clip"; }
    const std::string& symbolName() const { return def_->name; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    /// Frames out of range are clamped to 1 … totalFrames. Stops playing.
    void gotoAndStop(int frame);
    /// Moves to the frame and plays on from it.
    void gotoAndPlay(int frame);
    /// One frame forward; on the last frame it stays. Stops playing.
    void nextFrame();
    /// One frame back; on frame 1 it stays. Stops playing.
    void prevFrame();
    /// Advances one frame per display frame, looping from the last frame to frame 1.
    void play() { playing_ = true; }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }

    /// One display frame: a playing clip moves on by one frame. Called by the stage for clips on it.
    void advanceFrame();

private:
    int keyframeIndex(int frame) const;
    void showFrame(int frame);
    std::shared_ptr<DisplayObject> makeLayer(const LayerDef& layer) const;
    std::shared_ptr<DisplayObject> reusable(const LayerDef& layer) const;
    bool isPlaced(const DisplayObject* object) const;

    const SymbolDef* def_;
    const SymbolSource* symbols_;
    int totalFrames_;
    int currentFrame_ = 0;
    int shownKeyframe_ = -1;
    bool playing_ = false;
    // The children the current frame placed, as opposed to those code added.
    std::vector<std::weak_ptr<DisplayObject>> placed_;
};

} // namespace velmira
