// What a phone on battery and a patchy network ask of the game: timers that slow down in the background
// with the animations, one exact scale for every display height, and no request sent twice.
#include "ClosingServer.h"
#include "ShellHarness.h"
#include "platform/automation/Driver.h"

#include <gtest/gtest.h>

#include <sstream>

namespace velmira::test {
namespace {

int starsShown(ShellGame& game) {
    auto* layer = dynamic_cast<Container*>(game.one("starLayer"));
    return layer ? layer->numChildren() : -1;
}

void runScript(ShellGame& game, const std::vector<std::string>& lines) {
    std::ostringstream out, err;
    Driver driver(game.backend, out, err);
    for (const std::string& line : lines) {
        std::string error;
        ASSERT_TRUE(driver.execute(line, error)) << line << ": " << error;
    }
}

// A star lives about a second of frames; in the background a frame takes a second, and the star timer
// slows with it instead of making a star every 300 ms of real time.
TEST(Battery, TenSecondsInTheBackgroundOnTheHomeSceneComeBackToAHandfulOfStars) {
    ShellGame game(480, 800);
    runScript(game, {"wait 3000"});
    const int foreground = starsShown(game);
    EXPECT_GE(foreground, 1) << "stars come in the foreground";
    EXPECT_LE(foreground, 6);
    runScript(game, {"deactivate", "wait 10000", "activate"});
    EXPECT_LE(starsShown(game), 6) << "a handful, not the 33 that 10 s of real-time ticks would make";
    runScript(game, {"wait 3000"});
    EXPECT_LE(starsShown(game), 6);
}

// The scale in hundredths is height × 100 / 1280 rounded half up, at most 100: in whole numbers,
// (200 × height + 1280) / 2560.
TEST(Battery, TheScaleOfEveryHeightFrom640To2560IsTheRoundedHalfUpRatio) {
    for (long long height = 640; height <= 2560; ++height) {
        const long long hundredths = std::min(100LL, (200 * height + 1280) / 2560);
        const double scale = Quorin_Util::scaleForHeight(static_cast<double>(height));
        ASSERT_EQ(scale, static_cast<double>(hundredths) / 100) << "height " << height;
    }
    EXPECT_EQ(Quorin_Util::scaleForHeight(736), 0.58);
    EXPECT_EQ(Quorin_Util::scaleForHeight(800), 0.63);
    // Wide enough for the height to decide; 424 wide, the width would give 0.56.
    ShellGame game(480, 736);
    EXPECT_EQ(Quorin_Util::APP_STAGE_SCALE, 0.58);
    EXPECT_DOUBLE_EQ(Quorin_Util::DESIGN_80, 80 * 0.58);
}

// The fashion show's list request reaches a server that reads it and hangs up: it arrives once, and the
// player sees the network alert.
TEST(Battery, ARequestTheServerHangsUpOnArrivesOnceAndShowsTheNetworkAlert) {
    ClosingServer server;
    ShellGame game(480, 800, true, server.url());
    runScript(game, {"tap //mainBT_Set_R/bt_2", "idle 5000", "wait 100"});
    EXPECT_EQ(server.bodies().size(), 1u);
    EXPECT_EQ(game.superType(), "INTERNET_ERROR_COMPLETE");
}

} // namespace
} // namespace velmira::test
