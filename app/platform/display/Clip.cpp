/*
 * Shows one frame of a symbol at a time as children of a container. Every move ends in showFrame,
 * which clamps the number, finds the keyframe covering it and rebuilds the placed children only
 * when that keyframe changes. For each layer, reusable looks for a child to keep and makeLayer
 * builds a new one otherwise. Nested symbols become clips of their own, built the same way.
 */
#include "platform/display/Clip.h"

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace velmira {

// At least one frame is assumed even for an empty symbol. The definition is kept by pointer, so it
// must outlive the clip.
Clip::Clip(const SymbolDef& def, const SymbolSource* symbols)
    : def_(&def), symbols_(symbols), totalFrames_(std::max(1, def.totalFrames())), playing_(def.autoplay) {
    showFrame(1);
}

void Clip::gotoAndStop(int frame) {
    playing_ = false;
    showFrame(frame);
}

void Clip::gotoAndPlay(int frame) {
    showFrame(frame);
    playing_ = true;
}

void Clip::nextFrame() {
    gotoAndStop(currentFrame_ + 1);
}

void Clip::prevFrame() {
    gotoAndStop(currentFrame_ - 1);
}

void Clip::advanceFrame() {
    // A clip of one frame has nowhere to go, though it still counts as playing.
    if (playing_ && totalFrames_ > 1) {
        showFrame(currentFrame_ >= totalFrames_ ? 1 : currentFrame_ + 1);
    }
}

// Each keyframe covers repeat frames, at least one. With repeats 3, 1 and 2, frames 1 to 3 give
// index 0, frame 4 gives 1, and frames 5 and 6 give 2. Past the end the last index is returned,
// and -1 if there are no keyframes.
int Clip::keyframeIndex(int frame) const {
    int first = 1;
    for (std::size_t i = 0; i < def_->frames.size(); ++i) {
        int span = std::max(1, def_->frames[i].repeat);
        if (frame < first + span) {
            return static_cast<int>(i);
        }
        first += span;
    }
    return def_->frames.empty() ? -1 : static_cast<int>(def_->frames.size()) - 1;
}

bool Clip::isPlaced(const DisplayObject* object) const {
    return std::any_of(placed_.begin(), placed_.end(),
                       [object](const auto& p) { return p.lock().get() == object; });
}

void Clip::showFrame(int frame) {
    frame = std::clamp(frame, 1, totalFrames_);
    if (frame != currentFrame_) {
        currentFrame_ = frame;
        markChanged();
    }
    int keyframe = keyframeIndex(frame);
    // Frames under one keyframe share their children, so whatever code did to them is left alone.
    if (keyframe == shownKeyframe_) {
        return;
    }
    shownKeyframe_ = keyframe;

    // Children placed by code stay, those below the frame's children below them and the rest on top.
    std::vector<std::shared_ptr<DisplayObject>> below;
    std::vector<std::shared_ptr<DisplayObject>> above;
    bool seenPlaced = false;
    // The first placed child is the dividing line. With A and B added by code, the order A, P1, B,
    // P2 gives A below and B above, so B ends up over P2. If no placed child is left, all go below
    // the new layers.
    for (const auto& child : children()) {
        if (isPlaced(child.get())) {
            seenPlaced = true;
        } else {
            (seenPlaced ? above : below).push_back(child);
        }
    }

    std::vector<std::weak_ptr<DisplayObject>> nowPlaced;
    std::vector<std::shared_ptr<DisplayObject>> layers;
    if (keyframe >= 0) {
        for (const LayerDef& layer : def_->frames[keyframe].layers) {
            std::shared_ptr<DisplayObject> object = reusable(layer);
            // A kept child takes its position, and for an SVG its drawing, from the new layer.
            // Text, alpha and visibility stay as they are.
            if (object) {
                object->setPosition(layer.x, layer.y);
                if (layer.kind == LayerDef::Kind::Svg) {
                    static_cast<Shape&>(*object).setDrawing(
                        Drawing::svgFile(layer.svg, layer.width, layer.height));
                }
            } else {
                object = makeLayer(layer);
            }
            // makeLayer returns null for an unknown symbol, and that layer is left out.
            if (object) {
                layers.push_back(object);
                nowPlaced.push_back(object);
            }
        }
    }

    std::vector<std::shared_ptr<DisplayObject>> ordered = std::move(below);
    ordered.insert(ordered.end(), layers.begin(), layers.end());
    ordered.insert(ordered.end(), above.begin(), above.end());
    setChildren(ordered);
    // Replaced only now, because isPlaced and reusable above need the previous frame's list. Its
    // weak pointers don't keep dropped children alive.
    placed_ = std::move(nowPlaced);
}

std::shared_ptr<DisplayObject> Clip::reusable(const LayerDef& layer) const {
    // Without a name there is nothing to match between frames, so unnamed layers are built anew.
    if (layer.name.empty()) {
        return nullptr;
    }
    for (const auto& placed : placed_) {
        std::shared_ptr<DisplayObject> object = placed.lock();
        // A child that code has removed or moved to another parent is not taken back.
        if (!object || object->parent() != this || object->name() != layer.name) {
            continue;
        }
        switch (layer.kind) {
        case LayerDef::Kind::Symbol: {
            auto* clip = dynamic_cast<Clip*>(object.get());
            if (clip != nullptr && clip->symbolName() == layer.symbol) {
                return object;
            }
            break;
        }
        case LayerDef::Kind::Text:
            if (dynamic_cast<TextField*>(object.get()) != nullptr) {
                return object;
            }
            break;
        case LayerDef::Kind::Svg:
        case LayerDef::Kind::Rect: {
            auto* shape = dynamic_cast<Shape*>(object.get());
            bool svg = layer.kind == LayerDef::Kind::Svg;
            // Both sides must agree on being SVG or not, so a picture is never reused for a
            // rectangle or the reverse.
            if (shape != nullptr && (shape->drawing().kind == Drawing::Kind::Svg) == svg) {
                return object;
            }
            break;
        }
        }
    }
    return nullptr;
}

std::shared_ptr<DisplayObject> Clip::makeLayer(const LayerDef& layer) const {
    std::shared_ptr<DisplayObject> object;
    switch (layer.kind) {
    case LayerDef::Kind::Svg:
        object = std::make_shared<Shape>(Drawing::svgFile(layer.svg, layer.width, layer.height));
        object->setAlpha(layer.alpha);
        break;
    case LayerDef::Kind::Rect:
        // The alpha goes into the drawing here, while the other kinds set it on the object.
        object = std::make_shared<Shape>(Drawing::rect(layer.width, layer.height, layer.color, layer.alpha));
        break;
    case LayerDef::Kind::Text: {
        auto field = std::make_shared<TextField>(layer.width, layer.height, layer.format);
        field->setText(layer.value);
        field->setInput(layer.input);
        field->setAlpha(layer.alpha);
        object = field;
        break;
    }
    case LayerDef::Kind::Symbol: {
        const SymbolDef* def = symbols_ != nullptr ? symbols_->find(layer.symbol) : nullptr;
        if (def == nullptr) {
            return nullptr;
        }
        // The new clip's constructor shows its frame 1, so its own children are built before this
        // returns.
        auto clip = std::make_shared<Clip>(*def, symbols_);
        // gotoAndStop ends playing, so autoplay is remembered and restored: an autoplaying clip
        // placed at frame 3 of 5 starts there and moves on to 4.
        if (layer.frame != 1) {
            bool autoplay = clip->isPlaying();
            clip->gotoAndStop(layer.frame);
            if (autoplay) {
                clip->play();
            }
        }
        clip->setScaleX(layer.scaleX);
        clip->setScaleY(layer.scaleY);
        clip->setAlpha(layer.alpha);
        object = clip;
        break;
    }
    }
    object->setName(layer.name);
    object->setPosition(layer.x, layer.y);
    object->setVisible(layer.visible);
    return object;
}

} // namespace velmira
