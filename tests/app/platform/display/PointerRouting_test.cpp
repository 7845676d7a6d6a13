/*
 * Sends presses, moves, releases and cancels to a stage and compares the exact order in which
 * objects hear the resulting events. The first fixture logs events at their target, so its
 * expected lists show both who was chosen and in what sequence. The second drags a scaled, nested
 * row: its touch listeners start and stop the drag, and the stage moves the row between them.
 * Coordinates given to the stage are in stage units, while the row's position and its drag bounds
 * are in the units of its parent.
 */
#include "TestTree.h"

#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmira {
namespace {

using test::box;
using test::button;

// The fixture subscribes to exactly these types, so an event of another type would not show up in
// the log.
const char* const PointerTypes[] = {events::MouseDown,   events::MouseUp,   events::ReleaseOutside,
                                    events::TouchBegin,  events::TouchMove, events::TouchEnd,
                                    events::TouchRollOut};

// Two buttons side by side and a backdrop under them; every pointer event heard at its current target is
// logged as "object:type".
class Pointer : public ::testing::Test {
protected:
    // The backdrop goes in first so that it lies beneath both buttons. Its face fills the 800 by
    // 1280 stage, so a touch that misses the buttons lands on the backdrop and not on the stage.
    void SetUp() override {
        backdrop->addChild(box("backdrop_face", 0, 0, 800, 1280));
        backdrop->setName("backdrop");
        stage.addChild(backdrop);
        stage.addChild(a);
        stage.addChild(b);
        for (Container* node : {backdrop.get(), a.get(), b.get()}) {
            listen(*node);
        }
    }

    // Pointer events bubble, so without the target check a press on a child would be logged again
    // by its listening parent. The listener keeps a reference to the node, which must therefore
    // exist whenever the listener runs.
    void listen(DisplayObject& node) {
        for (const char* type : PointerTypes) {
            node.addEventListener(type, [this, &node](Event& e) {
                if (e.target() == &node) {
                    heard.push_back(node.name() + ":" + e.type());
                }
            });
        }
    }

    using Log = std::vector<std::string>;
    Stage stage{800, 1280};
    std::shared_ptr<Container> backdrop = std::make_shared<Container>();
    std::shared_ptr<Container> a = button("a", 100, 100, 100, 100);
    std::shared_ptr<Container> b = button("b", 300, 100, 100, 100);
    Log heard;
};

TEST_F(Pointer, TapOnOneObject) {
    stage.pointerDown(150, 150);
    stage.pointerUp(150, 150);
    // The touch event comes before its mouse counterpart, both at the press and at the release.
    EXPECT_EQ(heard, (Log{"a:touchBegin", "a:mouseDown", "a:touchEnd", "a:mouseUp"}));
}

TEST_F(Pointer, ReleaseOverAnotherObjectResetsThePressedOneThenReleasesOverTheOther) {
    stage.pointerDown(150, 150);
    stage.pointerUp(350, 150);
    // No move was sent before the release, so pointerUp first reports the change of place: "a" is
    // rolled out of and "b" gets a move. The touch then ends on "b", and the pressed object is
    // reset before "b" hears mouseUp.
    EXPECT_EQ(heard, (Log{"a:touchBegin", "a:mouseDown", "a:touchRollOut", "b:touchMove", "b:touchEnd",
                          "a:releaseOutside", "b:mouseUp"}));
}

TEST_F(Pointer, ReleaseOverNothingGoesToTheStageAndThePressedObjectHearsReleaseOutside) {
    // With the backdrop hidden nothing lies at (600, 600), so the stage becomes the target. The
    // fixture does not listen on the stage, hence the separate list, which records the target's
    // class to tell the stage from an event bubbling up to it.
    backdrop->setVisible(false);
    std::vector<std::string> atStage;
    stage.addEventListener(events::MouseUp, [&](Event& e) { atStage.push_back(e.target()->className()); });
    stage.pointerDown(150, 150);
    stage.pointerUp(600, 600);
    EXPECT_EQ(heard, (Log{"a:touchBegin", "a:mouseDown", "a:touchRollOut", "a:releaseOutside"}));
    EXPECT_EQ(atStage, (std::vector<std::string>{"Stage"}));
}

// A popup over a button that reaches past the display's edge: the popup takes every touch its own children
// miss, on the display or past its edge, and the button beneath hears none.
TEST_F(Pointer, ACapturingContainerTakesEveryTouchItsChildrenMiss) {
    // Spans 750 to 850, so its right half lies past the stage's width of 800.
    auto edge = button("edge", 750, 100, 100, 100);
    listen(*edge);
    stage.addChild(edge);
    auto popup = std::make_shared<Container>();
    popup->setName("popup");
    popup->addChild(box("popup_face", 0, 0, 800, 1280));
    auto ok = button("ok", 300, 600, 100, 100);
    popup->addChild(ok);
    // Added after "edge", so the popup covers it wherever the two overlap.
    stage.addChild(popup);
    listen(*popup);
    listen(*ok);
    popup->setCapturesPointer(true);
    struct Case {
        const char* what;
        Point down, up;
        Log expected;
    };
    // The popup's face ends at x = 800, so a touch at 820 misses every child of the popup; the
    // events it gets there come from the capture alone.
    const Case cases[] = {
        {"tap past the right edge over the button",
         {820, 150},
         {820, 150},
         {"popup:touchBegin", "popup:mouseDown", "popup:touchEnd", "popup:mouseUp"}},
        {"tap on the popup's button",
         {350, 650},
         {350, 650},
         {"ok:touchBegin", "ok:mouseDown", "ok:touchEnd", "ok:mouseUp"}},
        {"press on the popup's button, release past the edge over the button",
         {350, 650},
         {820, 150},
         {"ok:touchBegin", "ok:mouseDown", "ok:touchRollOut", "popup:touchMove", "popup:touchEnd",
          "ok:releaseOutside", "popup:mouseUp"}},
    };
    for (const Case& c : cases) {
        // The log is shared by the rows, so it is emptied before each one.
        heard.clear();
        stage.pointerDown(c.down.x, c.down.y);
        stage.pointerUp(c.up.x, c.up.y);
        EXPECT_EQ(heard, c.expected) << c.what;
    }
    // Without the capture the same tap reaches the button, which shows that the button was there
    // to be hit all along.
    popup->setCapturesPointer(false);
    heard.clear();
    stage.pointerDown(820, 150);
    stage.pointerUp(820, 150);
    EXPECT_EQ(heard, (Log{"edge:touchBegin", "edge:mouseDown", "edge:touchEnd", "edge:mouseUp"}));
}

TEST_F(Pointer, PressOutsideAndReleaseOverAButtonReleasesOverIt) {
    stage.pointerDown(600, 600);
    stage.pointerUp(150, 150);
    // The backdrop hears releaseOutside even though its face also covers the release point: what
    // counts is the topmost target, and "a" is no child of the backdrop.
    EXPECT_EQ(heard, (Log{"backdrop:touchBegin", "backdrop:mouseDown", "backdrop:touchRollOut", "a:touchMove",
                          "a:touchEnd", "backdrop:releaseOutside", "a:mouseUp"}));
}

TEST_F(Pointer, ReleaseOverAChildOfThePressedObjectIsNoReleaseOutside) {
    auto icon = button("icon", 10, 10, 20, 20);
    a->addChild(icon);
    listen(*icon);
    // The icon covers (110, 110) to (130, 130) on the stage, so the press at 105 lands on "a" and
    // the release at 115 on the icon. Since the icon is inside "a", the pressed object gets
    // neither a rollout nor a reset. The icon's mouseUp still bubbles to "a", but the target check
    // keeps it out of the log.
    stage.pointerDown(105, 105);
    stage.pointerUp(115, 115);
    EXPECT_EQ(heard, (Log{"a:touchBegin", "a:mouseDown", "icon:touchMove", "icon:touchEnd", "icon:mouseUp"}));
}

TEST_F(Pointer, PointerEventsBubbleToTheParents) {
    Log atBackdrop;
    auto inner = button("inner", 0, 0, 50, 50);
    backdrop->addChild(inner);
    // While the event bubbles, target() stays the object that was touched, so the backdrop sees
    // "inner" and not itself.
    backdrop->addEventListener(events::MouseUp, [&](Event& e) { atBackdrop.push_back(e.target()->name()); });
    stage.pointerDown(10, 10);
    stage.pointerUp(10, 10);
    EXPECT_EQ(atBackdrop, (Log{"inner"}));
}

TEST_F(Pointer, PressedObjectRemovedBeforeTheReleaseIsSafe) {
    // Runs in the middle of the dispatch to "a", after the fixture's own listener, which was added
    // first and has already logged the mouseDown.
    a->addEventListener(events::MouseDown, [this](Event&) { stage.removeChild(a.get()); });
    std::weak_ptr<Container> watch = a;
    stage.pointerDown(150, 150);
    // Once removed from the stage, the button is owned by this member alone. That it expires here
    // shows that the stage does not keep a pressed object alive, so the later events go on without
    // it: no rollout and no releaseOutside.
    a.reset();
    EXPECT_TRUE(watch.expired());
    stage.pointerMove(160, 160);
    stage.pointerUp(170, 170);
    EXPECT_EQ(heard, (Log{"a:touchBegin", "a:mouseDown", "backdrop:touchMove", "backdrop:touchMove",
                          "backdrop:touchEnd", "backdrop:mouseUp"}));
}

TEST_F(Pointer, RemovedButAliveObjectStillHearsItsReleaseOutside) {
    // A popup button whose popup closed on press: its own listeners still hear the reset.
    stage.pointerDown(150, 150);
    // The returned pointer keeps the button alive. The release is at the point of the press, so no
    // move is reported; the touch ends on the backdrop now uncovered there, while the reset still
    // goes to the pressed button.
    auto keep = stage.removeChild(a.get());
    stage.pointerUp(150, 150);
    EXPECT_EQ(heard, (Log{"a:touchBegin", "a:mouseDown", "backdrop:touchEnd", "a:releaseOutside",
                          "backdrop:mouseUp"}));
}

TEST_F(Pointer, MovesWithoutAPressSendNothing) {
    stage.pointerMove(150, 150);
    stage.pointerMove(350, 150);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(stage.pointerIsDown());
}

TEST_F(Pointer, ReleaseWithoutAPressIsIgnored) {
    stage.pointerUp(150, 150);
    EXPECT_TRUE(heard.empty());
}

// The finger has slid from "a" to "b", so the touch ends on "b", where it is, and the reset goes
// to "a", where it began. No mouseUp is sent in either case. A second press first closes the old
// one in this way and then starts its own.
TEST_F(Pointer, CancelledPressEndsTheTouchAndResetsThePressedObjectWithoutARelease) {
    struct Case {
        const char* what;
        void (*interrupt)(Stage&);
        Log expected;
    } cases[] = {
        {"cancel", [](Stage& s) { s.pointerCancel(); }, Log{"b:touchEnd", "a:releaseOutside"}},
        {"a second press", [](Stage& s) { s.pointerDown(600, 600); },
         Log{"b:touchEnd", "a:releaseOutside", "backdrop:touchBegin", "backdrop:mouseDown"}},
    };
    for (const Case& c : cases) {
        stage.pointerDown(150, 150);
        stage.pointerMove(350, 150);
        // Drops the events of the press and the move, so that the comparison covers the
        // interruption alone.
        heard.clear();
        c.interrupt(stage);
        EXPECT_EQ(heard, c.expected) << c.what;
        // The second-press row leaves a press in progress; cancelling it returns the stage to
        // having none.
        stage.pointerCancel();
    }
}

// The dress room's row: a container of thumbnails with a transparent hit area, dragged horizontally.
class RowDrag : public ::testing::Test {
protected:
    // One area unit is half a stage unit, so a finger movement counts double in the row's
    // coordinates. The row's 200 units of height, starting at 5, cover 1002.5 to 1102.5 on the
    // stage.
    void SetUp() override {
        area->setPosition(0, 1000);
        area->setScale(0.5);
        stage.addChild(area);
        // Goes in first so that it lies under the thumbnails. They are 180 wide and 200 apart, and
        // this shape catches touches in the gaps although its alpha is 0.
        row->addChild(std::make_shared<Shape>(Drawing::rect(1200, 200, 0xFFFFFF, 0)));
        for (int i = 0; i < 6; ++i) {
            row->addChild(button("thumb_" + std::to_string(i), i * 200.0 + 10, 10, 180, 180));
        }
        row->setPosition(5, 5);
        area->addChild(row);
        // The listeners sit on the row and also hear touches on thumbnails, which bubble up. The
        // bounds are read when the touch begins, so a test may replace them after the setup.
        row->addEventListener(events::TouchBegin, [this](Event&) { stage.startDrag(row.get(), bounds); });
        row->addEventListener(events::TouchMove, [this](Event&) { xs.push_back(row->x()); });
        row->addEventListener(events::TouchEnd, [this](Event&) { stage.stopDrag(); });
        row->addEventListener(events::TouchRollOut, [this](Event&) {
            rolledOut = true;
            stage.stopDrag();
        });
    }

    Stage stage{800, 1280};
    std::shared_ptr<Container> area = std::make_shared<Container>();
    std::shared_ptr<Container> row = std::make_shared<Container>();
    // Limits the row's position, not its extent: x may run from -1200 to 2000, and a height of 0
    // fixes y at 5.
    Rect bounds{-1200, 5, 1200 + 1200 + 800, 0};
    std::vector<double> xs;
    bool rolledOut = false;
};

TEST_F(RowDrag, RowFollowsTheFingerHorizontallyKeepingItsOffset) {
    // Stage (102.5, 1050) is row (200, 90): the finger is 197.5 area units right of the row's origin.
    stage.pointerDown(102.5, 1050);
    EXPECT_EQ(stage.dragged(), row.get());
    stage.pointerMove(92.5, 1070);  // 20 area units left, 40 down
    stage.pointerMove(152.5, 1010); // 100 right of the start
    stage.pointerUp(152.5, 1010);
    // From 5, a move of 10 stage units left gives 5 - 20 = -15, and 50 right of the start gives 5
    // + 100 = 105. The list also shows that the row has already moved when its touchMove listener
    // runs, and that a release at the last point adds no further move.
    EXPECT_EQ(xs, (std::vector<double>{-15, 105}));
    EXPECT_EQ(row->y(), 5) << "y is fixed by the bounds";
    EXPECT_EQ(stage.dragged(), nullptr);
    EXPECT_EQ(row->x(), 105) << "the drag stopped at touch end";
    EXPECT_FALSE(rolledOut);
}

TEST_F(RowDrag, BoundsHoldTheRowAndTheFingerRollsOutOfIt) {
    bounds = Rect{0, 5, 100, 0};
    stage.pointerDown(100, 1050);
    stage.pointerMove(0, 1050); // would put the row at -195
    EXPECT_EQ(row->x(), 0);
    stage.pointerMove(600, 1050); // would put the row at 1005
    EXPECT_EQ(row->x(), 100);
    // The finger is at 1200 in area units and the row, held at 100, reaches to 1300, so it is
    // still under the finger.
    EXPECT_FALSE(rolledOut);
    // This is 300 in area units, while the row ends at 205 and its y is fixed.
    stage.pointerMove(600, 1150); // below the row, which cannot follow
    EXPECT_TRUE(rolledOut);
    EXPECT_EQ(stage.dragged(), nullptr);
}

TEST_F(RowDrag, ThumbnailUnderTheFingerHearsPressAndReleaseWhileTheRowIsDragged) {
    std::vector<std::string> thumbs;
    for (int i = 0; i < 6; ++i) {
        DisplayObject* thumb = row->getChildByName("thumb_" + std::to_string(i));
        thumb->addEventListener(events::MouseDown,
                                [&thumbs, thumb](Event&) { thumbs.push_back("down " + thumb->name()); });
        thumb->addEventListener(events::MouseUp,
                                [&thumbs, thumb](Event&) { thumbs.push_back("up " + thumb->name()); });
    }
    stage.pointerDown(60, 1050);  // row (110, 90): thumb_0
    stage.pointerMove(100, 1050); // the row moved 80 area units with the finger: still thumb_0 under it
    stage.pointerUp(100, 1050);
    // The finger moved 40 stage units, which are 80 in the area: 5 + 80 = 85.
    EXPECT_EQ(row->x(), 85);
    EXPECT_EQ(thumbs, (std::vector<std::string>{"down thumb_0", "up thumb_0"}));
}

} // namespace
} // namespace velmira
