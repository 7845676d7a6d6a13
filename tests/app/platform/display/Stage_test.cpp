/*
 * Exercises the display tree around the stage: the changed flag, key and lifecycle events,
 * geometry in different coordinate spaces, and the parent links that adding and removing children
 * must keep right. Changes made anywhere under the stage are reported to it, and takeChanged reads
 * and clears that report in one call. Children are held by shared pointers, so an object can
 * outlive its container, and several tests then check that its links are gone.
 */
#include "TestTree.h"

#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmira {
namespace {

using test::box;

// A small attached tree whose changed flag starts out clear. The order of the members matters,
// because one test unpacks them by position.
struct Scene {
    Scene() {
        holder->addChild(shape);
        holder->addChild(field);
        stage.addChild(holder);
        // Building the tree has itself marked the stage; without this read the tests would see
        // that mark and not their own change.
        stage.takeChanged();
    }
    Stage stage{800, 1280};
    std::shared_ptr<Container> holder = std::make_shared<Container>();
    std::shared_ptr<Shape> shape = box("shape", 0, 0, 10, 10);
    std::shared_ptr<TextField> field = std::make_shared<TextField>(100, 30, TextFormat{});
};

TEST(StageChanges, EveryVisibleChangeMarksTheStageAndReadingClearsIt) {
    struct Case {
        const char* what;
        std::function<void(Scene&)> change;
    } cases[] = {
        {"x", [](Scene& t) { t.shape->setX(5); }},
        {"y of a container", [](Scene& t) { t.holder->setY(5); }},
        {"scale", [](Scene& t) { t.shape->setScale(2); }},
        {"alpha", [](Scene& t) { t.shape->setAlpha(0.5); }},
        {"visible", [](Scene& t) { t.holder->setVisible(false); }},
        {"drawing", [](Scene& t) { t.shape->setDrawing(Drawing::svgFile("a.svg", 1, 1)); }},
        {"text", [](Scene& t) { t.field->setText("hi"); }},
        {"masking", [](Scene& t) { t.field->setDisplayAsPassword(true); }},
        {"add", [](Scene& t) { t.holder->addChild(box("new", 0, 0, 1, 1)); }},
        {"remove", [](Scene& t) { t.holder->removeChild(t.shape.get()); }},
        {"order", [](Scene& t) { t.holder->setChildIndex(t.field.get(), 0); }},
        {"size", [](Scene& t) { t.stage.setSize(600, 960); }},
        {"focus",
         [](Scene& t) {
             t.field->setInput(true);
             t.stage.setFocus(t.field.get());
         }},
    };
    for (const Case& c : cases) {
        // A fresh scene for each row, so that one row's state cannot turn the next row's change
        // into setting a value already there.
        Scene scene;
        c.change(scene);
        EXPECT_TRUE(scene.stage.takeChanged()) << c.what;
        EXPECT_FALSE(scene.stage.takeChanged()) << c.what << ": reading clears";
    }
}

TEST(StageChanges, SettingTheSameValueOrChangingADetachedObjectDoesNot) {
    Scene scene;
    // Binds the members by reference in the order they are declared, so a reordered Scene would
    // give these names to other members.
    auto& [stage, holder, shape, field] = scene;
    // These are the values the objects already have: position 0, alpha 1, visible and an empty
    // text.
    shape->setX(0);
    shape->setAlpha(1);
    holder->setVisible(true);
    field->setText("");
    EXPECT_FALSE(stage.takeChanged());

    auto detached = box("detached", 0, 0, 1, 1);
    // The shape has no parent yet, so there is no stage to mark. Attaching it later does count as
    // a change.
    detached->setX(50);
    EXPECT_FALSE(stage.takeChanged());
    std::uint64_t before = stage.changeCount();
    stage.addChild(detached);
    EXPECT_TRUE(stage.takeChanged());
    // Reading the flag just above did not reset the counter, so a caller can compare counts
    // without disturbing whoever uses takeChanged.
    EXPECT_GT(stage.changeCount(), before);
}

TEST(StageKeys, OnlyStageListenersHearKeysAndBackCanBeKeptFromTheSystem) {
    Stage stage(800, 1280);
    auto content = std::make_shared<Container>();
    stage.addChild(content);
    std::vector<std::string> heard;
    // Here to prove the negative: the content is on the stage, and still its listener must not
    // appear in the list.
    content->addEventListener(events::KeyDown, [&](Event&) { heard.push_back("content"); });
    stage.addEventListener(events::KeyDown, [&](Event& e) {
        // The cast is unchecked and relies on the events of this type being KeyEvent objects.
        auto& key = static_cast<KeyEvent&>(e);
        heard.push_back("stage");
        if (key.key() == Key::Back) {
            key.preventDefault();
        }
    });
    // The result tells whether a listener prevented the default, not whether one heard the key:
    // both keys are heard, and Back alone returns true.
    EXPECT_TRUE(stage.keyDown(Key::Back, 27));
    EXPECT_FALSE(stage.keyDown(Key::Other, 65));
    EXPECT_EQ(heard, (std::vector<std::string>{"stage", "stage"}));
}

TEST(StageKeys, BackIsTheSystemsWhenNobodyHoldsIt) {
    Stage stage(800, 1280);
    EXPECT_FALSE(stage.keyDown(Key::Back));
}

TEST(StageLifecycle, ResizeActivateAndDeactivateReachStageListeners) {
    Stage stage(800, 1280);
    std::vector<std::string> heard;
    for (const char* type : {events::Resize, events::Activate, events::Deactivate}) {
        stage.addEventListener(type, [&heard, &stage](Event& e) {
            heard.push_back(e.type() + " " + std::to_string(static_cast<int>(stage.stageWidth())));
        });
    }
    // Changes the size without an event, so the first entry in the list comes from resize.
    stage.setSize(720, 1280);
    stage.resize(1080, 1920);
    stage.deactivate();
    EXPECT_FALSE(stage.isActive());
    stage.activate();
    // The width in each entry is read inside the listener, so "resize 1080" shows that the new
    // size is in place before the listeners run.
    EXPECT_EQ(heard, (std::vector<std::string>{"resize 1080", "deactivate 1080", "activate 1080"}));
    EXPECT_EQ(stage.stageHeight(), 1920);
}

// A container at (100, 50) scaled 0.5 with boxes at (0,0,200,100) and (300,200,100,100).
class Geometry : public ::testing::Test {
protected:
    void SetUp() override {
        panel->setPosition(100, 50);
        panel->setScale(0.5);
        panel->addChild(first);
        panel->addChild(second);
        stage.addChild(panel);
    }
    Stage stage{800, 1280};
    std::shared_ptr<Container> panel = std::make_shared<Container>();
    std::shared_ptr<Shape> first = box("first", 0, 0, 200, 100);
    std::shared_ptr<Shape> second = box("second", 300, 200, 100, 100);
};

TEST_F(Geometry, BoundsAndSizeCoverVisibleChildrenInTheAskedSpace) {
    // In the panel's own units the boxes reach from (0, 0) to (400, 300). Halved and moved by
    // (100, 50) that is (100, 50, 200, 150), the space asked for with a null pointer.
    EXPECT_EQ(panel->bounds(nullptr), (Rect{100, 50, 200, 150}));
    EXPECT_EQ(panel->bounds(panel.get()), (Rect{0, 0, 400, 300}));
    // The two are siblings, and "first" is neither moved nor scaled, so its space matches the
    // panel's.
    EXPECT_EQ(second->bounds(first.get()), (Rect{300, 200, 100, 100}));
    // Width and height are measured after the object's own scale: 400 * 0.5 and 300 * 0.5.
    EXPECT_EQ(panel->width(), 200);
    EXPECT_EQ(panel->height(), 150);
    second->setVisible(false);
    // Hidden children do not count, which leaves the first box: 200 by 100, halved.
    EXPECT_EQ(panel->bounds(nullptr), (Rect{100, 50, 100, 50}));
    EXPECT_EQ(panel->width(), 100);
}

TEST_F(Geometry, EmptyContainerHasNoSizeAndCannotBeSized) {
    auto empty = std::make_shared<Container>();
    empty->setPosition(10, 20);
    stage.addChild(empty);
    EXPECT_EQ(empty->bounds(nullptr), (Rect{10, 20, 0, 0}));
    // With a width of 0 no scale could give 100, so the call leaves the scale at 1.
    empty->setWidth(100);
    EXPECT_EQ(empty->scaleX(), 1);
}

TEST_F(Geometry, SettingWidthOrHeightScales) {
    // The unscaled width is 400, so the scale becomes 400 / 400 = 1. The other axis keeps its
    // scale.
    panel->setWidth(400);
    EXPECT_EQ(panel->scaleX(), 1);
    EXPECT_EQ(panel->scaleY(), 0.5);
    second->setHeight(25);
    EXPECT_EQ(second->scaleY(), 0.25);
}

TEST_F(Geometry, PointsConvertBothWays) {
    Point global = second->localToGlobal({10, 10});
    // Exact comparison works here because a factor of 0.5 and these whole numbers have exact
    // binary values.
    EXPECT_EQ(global.x, 100 + (300 + 10) * 0.5);
    EXPECT_EQ(global.y, 50 + (200 + 10) * 0.5);
    Point back = second->globalToLocal(global);
    EXPECT_EQ(back.x, 10);
    EXPECT_EQ(back.y, 10);
}

TEST(ContainerChildren, AddingMovesTheChildAndIndexesAreClamped) {
    auto a = std::make_shared<Container>();
    auto b = std::make_shared<Container>();
    auto x = box("x", 0, 0, 1, 1);
    auto y = box("y", 0, 0, 1, 1);
    a->addChild(x);
    b->addChild(y);
    // A child has one parent at a time, so adding it here also takes it out of "a".
    b->addChildAt(x, 0);
    EXPECT_EQ(x->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 0);
    EXPECT_EQ(b->childAt(0), x.get());
    // An index past the end is clamped: with two children present, 99 becomes 2.
    b->addChildAt(box("z", 0, 0, 1, 1), 99);
    EXPECT_EQ(b->childAt(2)->name(), "z");
    // The order was x, y, z. Taking x out before appending it gives y, z, x, so its index is 2 and
    // the count stays 3.
    b->addChild(x);
    EXPECT_EQ(b->getChildIndex(x.get()), 2) << "adding again moves it to the top";
    EXPECT_EQ(b->numChildren(), 3);
    // A stranger, or an index outside the range, gives null and leaves the children as they were.
    EXPECT_EQ(b->removeChild(a.get()), nullptr);
    EXPECT_EQ(b->removeChildAt(7), nullptr);
    EXPECT_EQ(b->childAt(-1), nullptr);
}

TEST(ContainerChildren, ContainsAndLookupByName) {
    auto outer = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    inner->setName("inner");
    outer->addChild(inner);
    auto leaf = box("leaf", 0, 0, 1, 1);
    inner->addChild(leaf);
    EXPECT_TRUE(outer->contains(leaf.get()));
    // An object contains itself, and contains() looks through deeper levels, unlike the lookup by
    // name.
    EXPECT_TRUE(outer->contains(outer.get()));
    EXPECT_FALSE(inner->contains(outer.get()));
    EXPECT_EQ(outer->getChildByName("inner"), inner.get());
    EXPECT_EQ(outer->getChildByName("leaf"), nullptr) << "direct children only";
    EXPECT_EQ(outer->getChildByNameAs<Container>("inner"), inner.get());
    // A child of that name exists but is no Shape, so the typed lookup gives null.
    EXPECT_EQ(outer->getChildByNameAs<Shape>("inner"), nullptr);
}

TEST(ContainerChildren, ChildOutlivingItsContainerHasNoParent) {
    auto kept = box("kept", 0, 0, 1, 1);
    {
        // The stage and the holder are gone at the end of this scope, while the outer pointer
        // keeps the box alive.
        Stage stage(800, 1280);
        auto holder = std::make_shared<Container>();
        holder->addChild(kept);
        stage.addChild(holder);
    }
    EXPECT_EQ(kept->parent(), nullptr);
    EXPECT_EQ(kept->stage(), nullptr);
    // A setter reports to the stage through the parents, so a parent link left behind would lead
    // to a destroyed object here.
    kept->setX(3);
}

TEST(ContainerChildren, RemovingChildrenClearsTheirParents) {
    auto holder = std::make_shared<Container>();
    auto a = box("a", 0, 0, 1, 1);
    auto b = box("b", 0, 0, 1, 1);
    holder->addChild(a);
    holder->addChild(b);
    holder->removeChildren();
    EXPECT_EQ(holder->numChildren(), 0);
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_EQ(b->parent(), nullptr);
}

} // namespace
} // namespace velmira

namespace velmira {
namespace {

// The event goes to the object that was itself attached or detached, not to its descendants.
// "inner" listens throughout and hears nothing, and "content" is silent when its layer joins or
// leaves.
TEST(StageMembership, TheObjectJoiningOrLeavingTheStageHearsIt) {
    Stage stage(800, 1280);
    auto layer = std::make_shared<Container>();
    auto content = std::make_shared<Container>();
    auto inner = std::make_shared<Container>();
    layer->setName("layer");
    content->setName("content");
    inner->setName("inner");
    content->addChild(inner);
    std::vector<std::string> heard;
    for (auto* node : {layer.get(), content.get(), inner.get()}) {
        for (const char* type : {events::AddedToStage, events::RemovedFromStage}) {
            node->addEventListener(type, [&heard, node](Event& e) {
                // Asking for the stage inside the listener shows that the link is already set when
                // "added" is heard and already cleared when "removed" is.
                heard.push_back(node->name() + " " + e.type() +
                                (node->stage() != nullptr ? " attached" : " detached"));
            });
        }
    }
    layer->addChild(content);
    EXPECT_TRUE(heard.empty()) << "the layer is not on the stage yet";
    stage.addChild(layer);
    layer->removeChild(content.get());
    layer->addChild(content);
    stage.removeChildren();
    EXPECT_EQ(heard,
              (std::vector<std::string>{"layer addedToStage attached", "content removedFromStage detached",
                                        "content addedToStage attached", "layer removedFromStage detached"}));
}

} // namespace
} // namespace velmira

#ifndef NDEBUG
namespace velmira {
namespace {

TEST(TreeWalkDeathTest, ChangingTheTreeDuringAWalkStopsADebugBuild) {
    Stage stage(800, 1280);
    auto holder = std::make_shared<Container>();
    stage.addChild(holder);
    // The statement runs in a child process that must die with the given text on its error output,
    // so this process carries on. The walk object has to be alive while the child is added, since
    // its lifetime is what marks the tree as being walked.
    EXPECT_DEATH(
        {
            Stage::TreeWalk walk(stage);
            holder->addChild(std::make_shared<Container>());
        },
        "changed during a walk");
}

} // namespace
} // namespace velmira
#endif
