/*
 * Builds clips from small symbol definitions and checks how their children and frame numbers
 * change. Symbols acts as the library: a clip gets its definition from it and looks nested symbols
 * up in it. The ClipFrames tests move one clip between frames by hand and compare child pointers
 * to see which objects are kept and which are made anew. The ClipPlaying tests put clips on a
 * stage and let enterFrame() move them.
 */
#include "platform/display/Clip.h"
#include "platform/display/EventNames.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velmira {
namespace {

LayerDef svg(const std::string& file, double x, double y, const std::string& name = "") {
    LayerDef layer;
    layer.kind = LayerDef::Kind::Svg;
    layer.svg = file;
    layer.width = 100;
    layer.height = 40;
    layer.x = x;
    layer.y = y;
    layer.name = name;
    return layer;
}

// Fully transparent and without a name, so it serves as the layer that cannot be matched from one
// frame to the next.
LayerDef rect(double w, double h) {
    LayerDef layer;
    layer.kind = LayerDef::Kind::Rect;
    layer.width = w;
    layer.height = h;
    layer.alpha = 0;
    return layer;
}

LayerDef text(const std::string& name, double x, double y, const std::string& value) {
    LayerDef layer;
    layer.kind = LayerDef::Kind::Text;
    layer.name = name;
    layer.x = x;
    layer.y = y;
    layer.width = 300;
    layer.height = 80;
    layer.value = value;
    return layer;
}

// The last argument is the frame the new clip starts on, counted from 1.
LayerDef instance(const std::string& symbol, const std::string& name, double x, double y, int frame = 1) {
    LayerDef layer;
    layer.kind = LayerDef::Kind::Symbol;
    layer.symbol = symbol;
    layer.name = name;
    layer.x = x;
    layer.y = y;
    layer.frame = frame;
    return layer;
}

// A fixed set of symbols. Bt has two frames, Star three identical ones and plays by itself, Sky
// holds a Star that starts on frame 2, and Empty has no frames at all.
class Symbols : public SymbolSource {
public:
    Symbols() {
        add("Bt", false, {{{svg("bt_up.svg", 0, 0)}, 1}, {{svg("bt_down.svg", 0, 3)}, 1}});
        add("Star", true, {{{svg("star.svg", 0, 0)}, 3}});
        // Three definitions repeated 1, 2 and 1 times make four frames: 2 and 3 share one
        // definition, and 4 is the last. The name bt_0 is a clip up to frame 3 and a text on frame
        // 4, while deco is a drawing from frame 2 on.
        add("Pop", false,
            {
                {{rect(600, 400), text("descT", 40, 40, "first"), instance("Bt", "bt_0", 200, 300)}, 1},
                {{rect(600, 400), text("descT", 40, 60, "second"), instance("Bt", "bt_0", 250, 320),
                  svg("deco.svg", 10, 10, "deco")},
                 2},
                {{text("bt_0", 0, 0, "now a text"), svg("deco.svg", 20, 20, "deco"),
                  instance("Bt", "", 0, 0, 2)},
                 1},
            });
        add("Sky", false, {{{instance("Star", "star", 0, 0, 2)}, 1}});
        add("Empty", false, {});
    }
    // Returns null for an unknown name. The pointers stay valid while more symbols are added,
    // because a std::map does not move its entries.
    const SymbolDef* find(const std::string& name) const override {
        auto it = defs_.find(name);
        return it == defs_.end() ? nullptr : &it->second;
    }
    // The result of find() is used unchecked, so the name must be one that the constructor added.
    // The clip gets this object as its source for nested symbols.
    std::shared_ptr<Clip> make(const std::string& name) const {
        return std::make_shared<Clip>(*find(name), this);
    }

private:
    void add(const std::string& name, bool autoplay, std::vector<FrameDef> frames) {
        defs_[name] = SymbolDef{name, autoplay, std::move(frames)};
    }
    std::map<std::string, SymbolDef> defs_;
};

class ClipFrames : public ::testing::Test {
protected:
    // Must stay above pop, whose initialiser already uses it.
    Symbols symbols;
    std::shared_ptr<Clip> pop = symbols.make("Pop");
};

TEST_F(ClipFrames, FrameMovesStayInsideOneToTotal) {
    EXPECT_EQ(pop->totalFrames(), 4) << "the second frame repeats twice";
    EXPECT_EQ(pop->currentFrame(), 1);
    struct Case {
        const char* what;
        int from;
        void (*move)(Clip&);
        int expected;
    } cases[] = {
        {"next", 1, [](Clip& c) { c.nextFrame(); }, 2},
        {"next on the last stays", 4, [](Clip& c) { c.nextFrame(); }, 4},
        {"prev", 3, [](Clip& c) { c.prevFrame(); }, 2},
        {"prev on the first stays", 1, [](Clip& c) { c.prevFrame(); }, 1},
        {"goto past the end", 1, [](Clip& c) { c.gotoAndStop(9); }, 4},
        {"goto before the start", 3, [](Clip& c) { c.gotoAndStop(0); }, 1},
        {"goto", 1, [](Clip& c) { c.gotoAndStop(3); }, 3},
    };
    for (const Case& c : cases) {
        // Sets the starting frame anew, so no case depends on where the one before it ended.
        pop->gotoAndStop(c.from);
        c.move(*pop);
        EXPECT_EQ(pop->currentFrame(), c.expected) << c.what;
    }
}

TEST_F(ClipFrames, NamedChildrenOfTheSameKindAreKeptAcrossFrames) {
    auto* desc = pop->getChildByNameAs<TextField>("descT");
    auto* bt = pop->getChildByNameAs<Clip>("bt_0");
    ASSERT_NE(desc, nullptr);
    ASSERT_NE(bt, nullptr);
    DisplayObject* background = pop->childAt(0);
    desc->setText("set by code");
    // Frame 2 is set by code while the layer asks for frame 1. A kept clip must hold on to the
    // code's choice and take just its place from the new frame.
    bt->gotoAndStop(2);

    pop->gotoAndStop(2);
    EXPECT_EQ(pop->getChildByName("descT"), desc);
    EXPECT_EQ(desc->text(), "set by code") << "the text survives";
    EXPECT_EQ(desc->y(), 60) << "the position comes from the new frame";
    EXPECT_EQ(pop->getChildByName("bt_0"), bt);
    EXPECT_EQ(bt->currentFrame(), 2);
    EXPECT_EQ(bt->x(), 250);
    EXPECT_NE(pop->childAt(0), background) << "unnamed layers are made anew";
    // The rectangle, descT, bt_0 and the new deco.
    EXPECT_EQ(pop->numChildren(), 4);
}

// Frames 2 and 3 come from one definition, so moving between them rebuilds nothing, not even the
// unnamed rectangle.
TEST_F(ClipFrames, RepeatedFrameIsTheSameFrame) {
    pop->gotoAndStop(2);
    DisplayObject* background = pop->childAt(0);
    pop->gotoAndStop(3);
    EXPECT_EQ(pop->childAt(0), background);
}

TEST_F(ClipFrames, SameNameOfAnotherKindIsMadeAnew) {
    pop->gotoAndStop(2);
    DisplayObject* deco = pop->getChildByName("deco");
    pop->gotoAndStop(4);
    // The layer has moved from 10, 10 to 20, 20, but name and kind still match, so the object
    // stays.
    EXPECT_EQ(pop->getChildByName("deco"), deco) << "Shape to Shape is kept";
    auto* field = pop->getChildByNameAs<TextField>("bt_0");
    ASSERT_NE(field, nullptr) << "the clip named bt_0 became a text field";
    EXPECT_EQ(field->text(), "now a text");
    EXPECT_EQ(pop->getChildByName("descT"), nullptr);
    // The third layer of frame 4 is a Bt without a name, defined to start on frame 2.
    auto* unnamed = dynamic_cast<Clip*>(pop->childAt(2));
    ASSERT_NE(unnamed, nullptr);
    EXPECT_EQ(unnamed->currentFrame(), 2) << "an instance starts on its layer's frame";
}

TEST_F(ClipFrames, KeptChildrenStayOnTheStageThroughAFrameChange) {
    Stage stage(800, 1280);
    stage.addChild(pop);
    std::vector<std::string> heard;
    for (const char* name : {"descT", "bt_0"}) {
        DisplayObject* child = pop->getChildByName(name);
        // Would fire if a kept child were taken off and put back during the move. The move to
        // frame 2 must therefore leave the log empty.
        child->addEventListener(events::RemovedFromStage, [&heard, name](Event&) { heard.push_back(name); });
    }
    pop->gotoAndStop(2);
    EXPECT_TRUE(heard.empty());
    pop->gotoAndStop(4);
    // On frame 4 descT has no layer and bt_0 changes kind, so both go. bt_0 lies above descT and
    // is removed first.
    EXPECT_EQ(heard, (std::vector<std::string>{"bt_0", "descT"})) << "removed top down";
}

// Children added by code keep their places below and above the frame's own: 4 + 2 = 6 on frame 2
// and 3 + 2 = 5 back on frame 1.
TEST_F(ClipFrames, ChildrenAddedByCodeStayAcrossFrames) {
    auto hitArea = std::make_shared<Shape>(Drawing::rect(10, 10, 0));
    auto badge = std::make_shared<Shape>(Drawing::rect(10, 10, 0));
    pop->addChildAt(hitArea, 0);
    pop->addChild(badge);
    pop->gotoAndStop(2);
    EXPECT_EQ(pop->childAt(0), hitArea.get());
    EXPECT_EQ(pop->childAt(pop->numChildren() - 1), badge.get());
    EXPECT_EQ(pop->numChildren(), 6);
    pop->gotoAndStop(1);
    EXPECT_EQ(pop->numChildren(), 5);
}

TEST_F(ClipFrames, ChildRemovedByCodeComesBackAnewOnTheNextFrame) {
    // Holding the removed field keeps its memory in use, so the new one cannot get the same
    // address and the pointer comparison means something.
    auto removed = pop->removeChild(pop->getChildByName("descT"));
    pop->gotoAndStop(2);
    auto* desc = pop->getChildByNameAs<TextField>("descT");
    ASSERT_NE(desc, nullptr);
    EXPECT_NE(desc, removed.get());
    // A new field takes the text of its layer, unlike a kept one.
    EXPECT_EQ(desc->text(), "second");
}

// Counting one frame even for an empty definition keeps the lowest frame number at 1, and
// nextFrame() has nowhere to go.
TEST_F(ClipFrames, SymbolWithoutFramesHasOneEmptyFrame) {
    auto empty = symbols.make("Empty");
    EXPECT_EQ(empty->totalFrames(), 1);
    empty->nextFrame();
    EXPECT_EQ(empty->currentFrame(), 1);
    EXPECT_EQ(empty->numChildren(), 0);
}

class ClipPlaying : public ::testing::Test {
protected:
    Symbols symbols;
    Stage stage{800, 1280};
};

// Bt has two frames, so starting from 1 it shows 2, 1, 2, 1. After stop() the next display frame
// leaves it on 1.
TEST_F(ClipPlaying, PlayingClipsOnTheStageLoopOneFramePerDisplayFrame) {
    auto bt = symbols.make("Bt");
    stage.addChild(bt);
    bt->play();
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        stage.enterFrame();
        frames.push_back(bt->currentFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{2, 1, 2, 1}));
    bt->stop();
    stage.enterFrame();
    EXPECT_EQ(bt->currentFrame(), 1);
}

TEST_F(ClipPlaying, FrameMovesStopPlayingAndGotoAndPlayResumes) {
    auto bt = symbols.make("Bt");
    stage.addChild(bt);
    bt->play();
    // Moving by hand ends the playing, so without gotoAndPlay() the next enterFrame() would change
    // nothing.
    bt->nextFrame();
    EXPECT_FALSE(bt->isPlaying());
    bt->gotoAndPlay(1);
    stage.enterFrame();
    EXPECT_EQ(bt->currentFrame(), 2);
}

TEST_F(ClipPlaying, AutoplayChildStartsOnItsFrameAndPlaysOnlyOnTheStage) {
    auto sky = symbols.make("Sky");
    auto* star = sky->getChildByNameAs<Clip>("star");
    ASSERT_NE(star, nullptr);
    // Autoplay sets the playing state even off the stage, but the frame number waits until the
    // clip is on it.
    EXPECT_TRUE(star->isPlaying());
    EXPECT_EQ(star->currentFrame(), 2);
    stage.enterFrame();
    EXPECT_EQ(star->currentFrame(), 2) << "detached clips do not play";
    stage.addChild(sky);
    stage.enterFrame();
    stage.enterFrame();
    // Two display frames on the stage take the three-frame star from 2 to 3 and round to 1.
    EXPECT_EQ(star->currentFrame(), 1);
}

TEST_F(ClipPlaying, FrameChangeMarksTheStage) {
    auto bt = symbols.make("Bt");
    stage.addChild(bt);
    // takeChanged() also clears the mark, so this call drops the one left by addChild().
    stage.takeChanged();
    // The clip is already on frame 1, so the move changes nothing and must not ask for a redraw.
    bt->gotoAndStop(1);
    EXPECT_FALSE(stage.takeChanged());
    bt->gotoAndStop(2);
    EXPECT_TRUE(stage.takeChanged());
}

} // namespace
} // namespace velmira
