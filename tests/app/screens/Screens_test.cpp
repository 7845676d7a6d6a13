/*
 * Drives the home, more-apps and about scenes through simulated taps, key presses and clock steps,
 * then reads the result from the display tree, the shared state and the headless backend. Each
 * test builds its own ShellGame, which starts on the home scene, and uses tapIn to press a named
 * child inside a named container. Layout tests compare positions with the display size and the
 * global stage scale. Star tests replace the global random source, so their outcome depends on the
 * order in which draws are taken and on how far the clock is advanced.
 */
#include "ShellHarness.h"

#include "screens/Index.h"
#include "screens/MoreApps.h"

#include <cmath>

namespace velmira::test {
namespace {

// Runs four combinations, two menu buttons times two ways back. Both the scene object and the
// global scene name must return to home, because either could be left stale by itself.
TEST(Scenes, BackKeyAndBackButtonLeadHome) {
    for (const std::string menu : {"bt_3", "bt_4"}) {
        for (bool useKey : {true, false}) {
            ShellGame game;
            game.tapIn("mainBT_Set_R", menu);
            ASSERT_EQ(game.sceneClass(), menu == "bt_3" ? "MoreApps" : "About");
            if (useKey) {
                EXPECT_TRUE(game.back());
            } else {
                game.tapIn("mainSp", "bt_back");
            }
            EXPECT_EQ(game.sceneClass(), "Index");
            EXPECT_EQ(Quorin_Util::APP_SCENE, "INDEX");
            // The same key ends the app on the home scene, so a back press that also reached
            // home's handler would show up here.
            EXPECT_FALSE(game.backend.exitRequested());
        }
    }
}

TEST(Scenes, BackKeyOnHomeEndsTheAppAtOnce) {
    ShellGame game;
    EXPECT_TRUE(game.back());
    EXPECT_TRUE(game.backend.exitRequested());
    // An empty pop class means that no popup is open: the key ends the app without the exit
    // question.
    EXPECT_EQ(game.popClass(), "");
}

// Listens for the events that a menu tap sends to the main object. Each expected text is the event
// name followed by its scene and type values, and bt_1 appears twice because its request depends
// on the login state.
TEST(HomeMenu, EachButtonAsksForItsPlace) {
    struct Case {
        std::string button;
        bool loggedIn;
        std::string heard;
    };
    const Case cases[] = {
        {"bt_0", false, "CHANGE_MAINSP_CONTENTSP DRESS_ROOM"},
        {"bt_1", false, "MAKE_POP ID"},
        {"bt_1", true, "MAKE_SUPER_POP LOADING MY_ROOM_DATA_LOADING"},
        {"bt_2", false, "MAKE_SUPER_POP LOADING FASHION_SHOW_DATA_LOADING"},
        {"bt_3", false, "CHANGE_MAINSP_CONTENTSP MORE_APPS"},
        {"bt_4", false, "CHANGE_MAINSP_CONTENTSP ABOUT"},
    };
    for (const auto& c : cases) {
        ShellGame game;
        // Set after the game is built, so the menu has to read the login state at the tap and not
        // while it is being created.
        CONFIG::USER_ID = c.loggedIn ? "kim" : "";
        Heard heard(*game.main);
        game.tapIn("mainBT_Set_R", c.button);
        // Comparing the whole list also catches a second event sent by the same tap.
        EXPECT_EQ(heard.events, std::vector<std::string>{c.heard}) << c.button;
    }
}

TEST(HomeMenu, SitsCentredAboveTheBottom) {
    for (const auto& [width, height] : {std::pair{800, 1280}, std::pair{480, 800}}) {
        ShellGame game(width, height);
        DisplayObject* menu = game.one("mainBT_Set_R");
        // Twice the left edge plus the width equals the display width exactly when both side gaps
        // are equal. A 400 wide menu on a 480 wide display would need x = 40, as 80 + 400 = 480.
        EXPECT_NEAR(menu->x() * 2 + menu->width(), width, 1e-6);
        // The gap below the menu is 250 design units times the scale: 250 at height 1280, and
        // 157.5 at height 800, where the scale is 0.63.
        EXPECT_NEAR(height - (menu->y() + menu->height()), 250 * Quorin_Util::APP_STAGE_SCALE, 1e-6);
        EXPECT_DOUBLE_EQ(menu->scaleX(), Quorin_Util::APP_STAGE_SCALE);
        DisplayObject* character = game.one("charPosMC");
        EXPECT_DOUBLE_EQ(character->scaleX(), Quorin_Util::APP_STAGE_SCALE);
        DisplayObject* logo = game.one("logoMC");
        EXPECT_DOUBLE_EQ(logo->scaleX(), Quorin_Util::APP_STAGE_SCALE);
        EXPECT_NEAR(logo->x() * 2 + logo->width(), width, 1e-6);
        EXPECT_LE(game.one("topMC")->bounds(nullptr).x, 0);
    }
}

TEST(HomeScene, FillsEveryDisplayAndKeepsItsPiecesOnIt) {
    for (const auto& [width, height] :
         {std::pair{480, 800}, std::pair{600, 960}, std::pair{800, 1280}, std::pair{1080, 1920}}) {
        ShellGame game(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        // Both layers have to reach the left and right edges; a gap would leave a bare strip.
        // Height is checked for effectMC alone, further down.
        for (const std::string cover : {"effectMC", "topMC"}) {
            const Rect box = game.one(cover)->bounds(nullptr);
            EXPECT_LE(box.x, 0) << cover << " " << size;
            EXPECT_GE(box.right(), width) << cover << " " << size;
        }
        const Rect stage = game.one("effectMC")->bounds(nullptr);
        EXPECT_LE(stage.y, 0) << size;
        EXPECT_GE(stage.bottom(), height) << size;
        // All five menu buttons must stay at least 8 units from either side, which is tightest on
        // the narrow displays.
        for (int i = 0; i < 5; ++i) {
            const Rect button = game.in("mainBT_Set_R", "bt_" + std::to_string(i))->bounds(nullptr);
            EXPECT_GE(button.x, 8) << size;
            EXPECT_LE(button.right(), width - 8) << size;
        }
        const Rect character = game.one("charPosMC")->bounds(nullptr);
        EXPECT_GE(character.x, 0) << size;
        EXPECT_LE(character.bottom(), game.main->copyright_Sp->y()) << size;
        // centred with the design, as the stage behind her is
        EXPECT_NEAR(game.one("charPosMC")->x() * 2 + 800 * Quorin_Util::APP_STAGE_SCALE, width, 1e-6) << size;
    }
}

TEST(HomeStars, ComeEveryTickWithinTheMarginsAndLeaveAfterTheirAnimation) {
    ShellGame game(480, 800);
    std::vector<double> draws = {0.9, 0.0, 0.999999, 0.0, 0.3, 0.999999, 0.5};
    std::size_t next = 0;
    // Plays back the listed draws in order and then keeps returning 0.5, so a change in how many
    // draws a tick takes shifts every later star.
    Quorin_Util::RANDOM = [&] { return next < draws.size() ? draws[next++] : 0.5; };
    auto* home = dynamic_cast<Index*>(game.main->contentSP.get());
    ASSERT_NE(home, nullptr);
    Container* stars = home->starLayer();
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->numChildren(), 0);
    // The child with the highest index is drawn last, and therefore on top.
    EXPECT_EQ(home->getChildIndex(stars), home->numChildren() - 1) << "the stars lie above the art";

    game.wait(300);
    ASSERT_EQ(stars->numChildren(), 1);
    auto* first = dynamic_cast<Clip*>(stars->childAt(0));
    EXPECT_EQ(first->name(), "StarMotion_0");
    // The margins are 10 units on each side: 480 - 10 = 470 is the furthest right a star may
    // stand, and 10 is the smallest coordinate.
    EXPECT_EQ(first->x(), 470);
    EXPECT_EQ(first->y(), 10);

    game.wait(300); // k = 3: no star
    EXPECT_EQ(stars->numChildren(), 1);

    game.wait(300);
    ASSERT_EQ(stars->numChildren(), 2);
    EXPECT_EQ(stars->childAt(1)->name(), "StarMotion_1");
    EXPECT_EQ(stars->childAt(1)->x(), 10);
    EXPECT_EQ(stars->childAt(1)->y(), 400);

    // with no new stars, each leaves once its animation has shown its last frame
    Quorin_Util::RANDOM = [] { return 0.0; };
    const int frames = game.backend.library().frameCount("StarMotion_1");
    // Frames run at 30 per second. A 30 frame star needs 29 steps, about 967 ms, and the extra 100
    // ms lets the removal happen.
    game.wait((frames - 1) * 1000.0 / 30 + 100);
    EXPECT_EQ(stars->numChildren(), 0);

    Quorin_Util::RANDOM = [] { return 0.99; };
    const int longest = std::max(game.backend.library().frameCount("StarMotion_0"),
                                 game.backend.library().frameCount("StarMotion_1"));
    // Stars alive at once cannot exceed the ticks that fit in the longest animation, plus one for
    // the tick at the edge. With 30 frames and a 300 ms timer that is ceil(3.33) + 1 = 5.
    const double bound = std::ceil(longest * 1000.0 / 30 / Index::startMakeTime) + 1;
    for (int i = 0; i < 40; ++i) {
        game.wait(100);
        EXPECT_LE(stars->numChildren(), bound);
    }
}

TEST(HomeStars, StopWithTheSceneAndStartFreshOnReturn) {
    ShellGame game;
    Quorin_Util::RANDOM = [] { return 0.7; };
    game.wait(1000);
    // Holding a shared pointer keeps the old scene alive after it is replaced, so its cleanup can
    // be inspected.
    auto old = std::dynamic_pointer_cast<Index>(game.main->contentSP);
    ASSERT_TRUE(old && old->starLayer() && old->starLayer()->numChildren() > 0);

    game.tapIn("mainBT_Set_R", "bt_3");
    EXPECT_EQ(old->starLayer(), nullptr);
    EXPECT_EQ(old->numChildren(), 0);
    // Several star intervals pass here, enough for a timer still running to add children to the
    // old scene.
    game.wait(2000);
    EXPECT_EQ(old->numChildren(), 0) << "the timer of the old home scene stopped";

    game.back();
    auto fresh = std::dynamic_pointer_cast<Index>(game.main->contentSP);
    ASSERT_TRUE(fresh && fresh != old);
    EXPECT_EQ(fresh->starLayer()->numChildren(), 0);
    // Counts by name over the game, which also catches stars left outside the new scene's own
    // layer.
    EXPECT_EQ(game.count("StarMotion_0") + game.count("StarMotion_1"), 0);
    game.wait(300);
    EXPECT_EQ(fresh->starLayer()->numChildren(), 1);
}

TEST(MoreAppsScene, StoreButtonsOpenTheirLinksAndTheSceneStays) {
    ShellGame game;
    game.tapIn("mainBT_Set_R", "bt_3");
    // Kept to compare identity: the scene must be the same object afterwards, not a new one of the
    // same class.
    Father* scene = game.main->contentSP.get();
    for (int i = 0; i < 3; ++i) {
        game.tapIn("moreAppMC", "bt_" + std::to_string(i));
    }
    ASSERT_EQ(game.backend.opened.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(game.backend.opened[i], MoreApps::STORE_DETAILS_URL + "?id=" + MoreApps::APP_IDS[i]);
    }
    EXPECT_NE(game.backend.opened[0].find("/store/apps/details?id="), std::string::npos);

    // The attempt is still recorded when the backend is told not to open links, so the total
    // becomes four, and the scene must survive it.
    game.backend.opens = false;
    game.tapIn("moreAppMC", "bt_1");
    EXPECT_EQ(game.main->contentSP.get(), scene);

    // a press released elsewhere opens nothing
    game.press(game.in("moreAppMC", "bt_2"));
    // Moving to the corner before the release takes the pointer off the button. The count stays at
    // four and the button returns to frame 1, its unpressed look.
    game.stage().pointerMove(1, 1);
    game.stage().pointerUp(1, 1);
    EXPECT_EQ(game.backend.opened.size(), 4u);
    EXPECT_EQ(dynamic_cast<Clip*>(game.in("moreAppMC", "bt_2"))->currentFrame(), 1);

    // coming back from the store app finds the scene as it was
    game.stage().deactivate();
    game.stage().activate();
    EXPECT_EQ(game.main->contentSP.get(), scene);
}

TEST(MoreAppsScene, PageIsScaledAndCentred) {
    ShellGame game(480, 800);
    game.tapIn("mainBT_Set_R", "bt_3");
    DisplayObject* page = game.one("moreAppMC");
    // 800 / 1280 is 0.625, which rounds half up to 0.63 in hundredths.
    EXPECT_DOUBLE_EQ(page->scaleX(), 0.63);
    EXPECT_NEAR(page->x() * 2 + page->width(), 480, 1e-6);
    EXPECT_NEAR(page->y() * 2 + page->height(), 800, 1e-6);
    EXPECT_DOUBLE_EQ(game.in("mainSp", "bt_back")->scaleX(), 0.63);
}

// Unlike the more-apps page, this page keeps scale 1 on a small display, while its back button
// still follows the stage scale.
TEST(AboutScene, PageIsCentredAtDesignSize) {
    ShellGame game(480, 800);
    game.tapIn("mainBT_Set_R", "bt_4");
    DisplayObject* page = game.one("about_ConMC");
    EXPECT_DOUBLE_EQ(page->scaleX(), 1);
    EXPECT_NEAR(page->x() * 2 + page->width(), 480, 1e-6);
    EXPECT_NEAR(page->y() * 2 + page->height(), 800, 1e-6);
    EXPECT_DOUBLE_EQ(game.in("mainSp", "bt_back")->scaleX(), 0.63);
}

} // namespace
} // namespace velmira::test
