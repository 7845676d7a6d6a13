#include "ShellHarness.h"

#include "platform/display/Clip.h"
#include "shell/UserLoginStateClass.h"

namespace velmira::test {
namespace {

std::vector<std::string> layerNames(Main& main) {
    std::vector<std::string> names;
    for (const auto& child : main.children()) {
        names.push_back(child->name());
    }
    return names;
}

TEST(StartUp, TheDesignSizeBuildsAtOnceAtScaleOne) {
    ShellGame game(800, 1280, false);
    ASSERT_TRUE(game.main->built());
    EXPECT_DOUBLE_EQ(Quorin_Util::APP_STAGE_SCALE, 1);
    EXPECT_DOUBLE_EQ(Quorin_Util::DESIGN_80, 80);
    EXPECT_EQ(layerNames(*game.main),
              (std::vector<std::string>{"mainSp", "copyright_Sp", "logInStateSp", "popSp", "popSuperSp"}));
    EXPECT_EQ(game.sceneClass(), "Index");
    EXPECT_EQ(Quorin_Util::APP_SCENE, "INDEX");
    EXPECT_EQ(CONFIG::VELMIRA_GOODS_NAME, "Sorvane");
    EXPECT_EQ(CONFIG::VELMIRA_GOODS_DB_NO, 1);
    EXPECT_EQ(CONFIG::USER_LOGIN_URL, game.backend.serverUrl() + "/4_velmira/login.php");
    EXPECT_TRUE(game.backend.awake());
}

TEST(StartUp, OtherSizesWaitForTheFirstResizeAndTakeTheScaleFromTheHeight) {
    struct Case {
        int width, height;
        double scale, design80;
    };
    const Case cases[] = {
        {480, 800, 0.63, 50.4}, {1080, 1920, 1, 80}, {1600, 2560, 1, 80}, {400, 640, 0.5, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        ShellGame game(c.width, c.height, false);
        EXPECT_FALSE(game.main->built());
        EXPECT_EQ(game.main->numChildren(), 0);
        game.backend.sendStartResize();
        ASSERT_TRUE(game.main->built());
        EXPECT_DOUBLE_EQ(Quorin_Util::APP_STAGE_SCALE, c.scale);
        EXPECT_NEAR(Quorin_Util::DESIGN_80, c.design80, 1e-9);
        EXPECT_EQ(Quorin_Util::APP_STAGE_WIDTH, c.width);
        EXPECT_EQ(Quorin_Util::APP_STAGE_HEIGHT, c.height);

        // later resizes change nothing
        game.stage().resize(c.width / 2.0, c.height / 2.0);
        EXPECT_DOUBLE_EQ(Quorin_Util::APP_STAGE_SCALE, c.scale);
        EXPECT_EQ(game.main->numChildren(), 5);
    }
}

TEST(StartUp, TheServerSettingFormsTheEndpointTable) {
    ShellGame game(800, 1280, true, "https://looks.example.org:8443");
    EXPECT_EQ(CONFIG::CONTENTS_URL, "https://looks.example.org:8443");
    EXPECT_EQ(CONFIG::GET_FRIEND_DATA_URL, "https://looks.example.org:8443/4_velmira/get_friend_data.php");
}

TEST(StartUp, FooterSitsAtTheBottomWithItsLogoCentred) {
    ShellGame game(480, 800);
    Clip* footer = game.main->copyright_Sp.get();
    ASSERT_NE(footer, nullptr);
    EXPECT_NEAR(footer->y() + footer->height(), 800, 1e-6);
    DisplayObject* logo = footer->getChildByName("logo");
    ASSERT_NE(logo, nullptr);
    EXPECT_NEAR(logo->x() * 2 + logo->width(), 480, 1e-6);
}

TEST(StartUp, LifecycleSetsTheFrameRate) {
    ShellGame game;
    game.stage().deactivate();
    EXPECT_EQ(game.backend.clock().frameRate(), 1);
    game.stage().activate();
    EXPECT_EQ(game.backend.clock().frameRate(), 30);
}

class LoginBar : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(LoginBar, SitsTopRightWithItsButtonsOneSpacingApart) {
    auto [width, height] = GetParam();
    ShellGame game(width, height);
    auto* bar = game.main->logInStateSp.get();
    ASSERT_NE(bar, nullptr);
    auto* set = bar->getChildByNameAs<Clip>("btSet_R");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->currentFrame(), 1);
    auto* bt = set->getChildByNameAs<Clip>("bt");
    auto* exit = set->getChildByNameAs<Clip>("bt_exit");
    ASSERT_TRUE(bt && exit);
    EXPECT_DOUBLE_EQ(bt->x(), 0);
    EXPECT_DOUBLE_EQ(exit->x(), Quorin_Util::DESIGN_80);
    EXPECT_DOUBLE_EQ(bt->scaleX(), Quorin_Util::APP_STAGE_SCALE);
    EXPECT_NEAR(bar->x() + bar->width() + 5 * Quorin_Util::APP_STAGE_SCALE, width, 1e-6);
    EXPECT_EQ(bar->y(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LoginBar, ::testing::Values(std::pair{800, 1280}, std::pair{480, 800}));

TEST(LoginBarButtons, FollowTheLoginStateAtTheMomentOfRelease) {
    ShellGame game;
    std::vector<std::string> asked;
    game.main->addEventListener("MAKE_POP", [&](Event& event) {
        asked.push_back(static_cast<UserEvent&>(event).obj().text("scene"));
    });

    game.tapIn("logInStateSp", "bt");
    EXPECT_EQ(asked.back(), "ID");
    EXPECT_EQ(game.popClass(), "Pop_LoginClass");
    game.back();

    // The bar still shows state 1; the release reads USER_ID as it is now.
    CONFIG::USER_ID = "kim";
    game.tapIn("logInStateSp", "bt");
    EXPECT_EQ(asked.back(), "LOGOUT");
    EXPECT_EQ(game.popClass(), "Pop_LogOut_Class");
    game.back();

    game.sendFromScene("CHANGE_LOGIN_STATE");
    auto* set = dynamic_cast<Clip*>(game.in("logInStateSp", "btSet_R"));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->currentFrame(), 2);
    game.tapIn("logInStateSp", "bt_exit");
    EXPECT_EQ(asked.back(), "EXIT");
    EXPECT_EQ(game.popClass(), "Pop_Exit_Class");
}

TEST(LoginBarButtons, AreCoveredByAnOpenPopup) {
    ShellGame game;
    game.tapIn("logInStateSp", "bt_exit");
    ASSERT_EQ(game.popClass(), "Pop_Exit_Class");
    auto* login = game.in("logInStateSp", "bt");
    game.tap(login);
    EXPECT_EQ(game.popClass(), "Pop_Exit_Class");
    EXPECT_EQ(dynamic_cast<Clip*>(login)->currentFrame(), 1);
}

} // namespace
} // namespace velmira::test
