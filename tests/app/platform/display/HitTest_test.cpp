/*
 * Asks a stage which object lies under a point, by two queries: hitTest, whose answer is compared
 * by name, and objectUnderPoint, whose answer is compared by address. The fixture puts two
 * overlapping boxes on a fresh stage for each test, which then changes flags or adds containers
 * and fields before asking. Later children cover earlier ones, so the order of the addChild calls
 * decides the expected answers.
 */
#include "TestTree.h"

#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

namespace velmira {
namespace {

using test::box;
using test::button;

// Two overlapping boxes at (100,100)-(300,300) and (200,200)-(400,400); "top" is added last.
class HitTest : public ::testing::Test {
protected:
    void SetUp() override {
        stage.addChild(bottom);
        stage.addChild(top);
    }
    // A miss comes back as a null pointer; turning it into "(none)" lets the table compare hits
    // and misses alike as text.
    std::string nameAt(double x, double y) {
        DisplayObject* hit = stage.hitTest({x, y});
        return hit != nullptr ? hit->name() : "(none)";
    }

    Stage stage{800, 1280};
    std::shared_ptr<Shape> bottom = box("bottom", 100, 100, 200, 200);
    std::shared_ptr<Shape> top = box("top", 200, 200, 200, 200);
};

TEST_F(HitTest, TopmostVisibleMouseEnabledBoxWins) {
    struct Case {
        const char* what;
        bool topVisible;
        bool topMouseEnabled;
        double topAlpha;
        double topScale;
        double x, y;
        const char* expected;
    } cases[] = {
        {"overlap goes to the one on top", true, true, 1, 1, 250, 250, "top"},
        {"only the bottom one there", true, true, 1, 1, 150, 150, "bottom"},
        {"only the top one there", true, true, 1, 1, 350, 350, "top"},
        {"outside both", true, true, 1, 1, 50, 50, "(none)"},
        {"invisible cover lets the touch through", false, true, 1, 1, 250, 250, "bottom"},
        {"mouse-disabled cover lets the touch through", true, false, 1, 1, 250, 250, "bottom"},
        {"a fully transparent cover still catches it", true, true, 0, 1, 250, 250, "top"},
        {"a cover scaled to nothing lets it through", true, true, 1, 0, 250, 250, "bottom"},
        {"left and top edges are inside", true, true, 1, 1, 200, 200, "top"},
        {"right and bottom edges are outside", true, true, 1, 1, 400, 399, "(none)"},
    };
    for (const Case& c : cases) {
        // The boxes are shared by the rows, so each row sets all four properties; otherwise the
        // hidden cover of one row would still be hidden in the next.
        top->setVisible(c.topVisible);
        top->setMouseEnabled(c.topMouseEnabled);
        top->setAlpha(c.topAlpha);
        top->setScaleX(c.topScale);
        EXPECT_EQ(nameAt(c.x, c.y), c.expected) << c.what;
    }
}

TEST_F(HitTest, ContainerChildrenAreTestedTopDownThroughTheirTransforms) {
    auto panel = std::make_shared<Container>();
    panel->setPosition(500, 500);
    panel->setScale(2);
    panel->addChild(box("under", 0, 0, 50, 50));
    panel->addChild(box("over", 25, 25, 50, 50));
    stage.addChild(panel);
    // In the panel this is ((510 - 500) / 2) = 5 on both axes: inside "under" (0 to 50) and short
    // of "over", which starts at 25.
    EXPECT_EQ(nameAt(510, 510), "under");
    EXPECT_EQ(nameAt(560, 560), "over");   // (30,30) in the panel: both, the later one wins
    EXPECT_EQ(nameAt(640, 640), "over");   // (70,70)
    EXPECT_EQ(nameAt(660, 660), "(none)"); // (80,80)

    // Either flag on the container takes its whole subtree out of the test, although the
    // children's own flags are untouched.
    panel->setVisible(false);
    EXPECT_EQ(nameAt(560, 560), "(none)");
    panel->setVisible(true);
    panel->setMouseEnabled(false);
    EXPECT_EQ(nameAt(560, 560), "(none)");
}

TEST_F(HitTest, TextFieldIsFoundByItsBox) {
    auto field = std::make_shared<TextField>(300, 40, TextFormat{});
    field->setName("field");
    field->setPosition(450, 50);
    stage.addChild(field);
    EXPECT_EQ(nameAt(451, 51), "field");
    // The box spans 450 to 750 by 50 to 90, so (749, 89) is just inside its far corner.
    EXPECT_EQ(nameAt(749, 89), "field");
    EXPECT_EQ(nameAt(751, 51), "(none)");
}

TEST_F(HitTest, TouchTargetIsTheObjectHoldingTheDrawing) {
    auto bt = button("bt", 500, 900, 100, 50);
    auto label = std::make_shared<TextField>(100, 50, TextFormat{});
    bt->addChild(label);
    stage.addChild(bt);
    // The label and the button's face both lie here, yet the container holding them is the target.
    // Over empty space the answer is the stage itself, where hitTest gives null.
    EXPECT_EQ(stage.objectUnderPoint(550, 920), bt.get());
    EXPECT_EQ(stage.objectUnderPoint(5, 5), &stage);

    // An input field has to receive taps itself, so it becomes a target in place of its container.
    label->setInput(true);
    EXPECT_EQ(stage.objectUnderPoint(550, 920), label.get());
}

TEST_F(HitTest, ContainerWithoutMouseChildrenTakesTheirTouches) {
    auto row = std::make_shared<Container>();
    auto thumb = button("thumb", 0, 0, 100, 100);
    row->addChild(thumb);
    row->setPosition(0, 1000);
    stage.addChild(row);
    EXPECT_EQ(stage.objectUnderPoint(50, 1050), thumb.get());
    // The thumbnail is still what lies under the point, but the touch is now credited to the row.
    row->setMouseChildren(false);
    EXPECT_EQ(stage.objectUnderPoint(50, 1050), row.get());
}

} // namespace
} // namespace velmira
