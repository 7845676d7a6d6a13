/*
 * Runs the automation driver's text commands against the demo scene on a headless backend, within
 * the test process. The fixture starts the backend, attaches the scene and builds the driver on
 * top; tests then pass command lines to execute(), which returns false and fills an error string
 * when a line fails. Dumps arrive in out_, while the scene's state is read through expect lines or
 * straight from the stage. Commands act on one living scene, so their order within a test matters.
 */
#include "DemoScene.h"
#include "platform/automation/Driver.h"
#include "platform/automation/PathQuery.h"
#include "platform/backend/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <sstream>

namespace {

// The driver on the demo scene in this process, so that the sanitizers see every command run.
class DriverInProcess : public ::testing::Test {
protected:
    void SetUp() override {
        velmira::LaunchOptions options;
        options.headless = true;
        options.width = 480;
        options.height = 800;
        backend_ = std::make_unique<velmira::HeadlessBackend>(options);
        std::string error;
        // A fatal failure in SetUp keeps the test body from running, so no test works on a backend
        // that did not start.
        ASSERT_TRUE(backend_->start(error)) << error;
        backend_->attach(std::make_shared<velmira::DemoScene>(*backend_));
        // The scene is attached before the first resize is sent, so that it is there to receive
        // it.
        backend_->sendStartResize();
        driver_ = std::make_unique<velmira::Driver>(*backend_, out_, err_);
    }
    // Stops at the first line that fails, because later lines build on the state it should have
    // left. The assertion leaves this helper alone; the calling test goes on.
    void runAll(const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            std::string error;
            ASSERT_TRUE(driver_->execute(line, error)) << line << ": " << error;
        }
    }

    // Declared before the driver that is given them, so they are destroyed after it.
    std::ostringstream out_, err_;
    std::unique_ptr<velmira::HeadlessBackend> backend_;
    std::unique_ptr<velmira::Driver> driver_;
};

TEST_F(DriverInProcess, EveryCommandRunsOnTheDemoScene) {
    std::string shot = (std::filesystem::temp_directory_path() / "velmira-driver-in-process.png").string();
    // The press on bt_0 shows frame 2, but it is released at 5 5, away from the button, and so
    // does not count as a tap. That is why the status later reads "Tapped 1 time" after the single
    // full tap.
    runAll({"# a comment",
            "",
            "press //bt_0",
            "expect //bt_0 frame 2",
            "move 5 5",
            "release-at 5 5",
            "expect //bt_0 frame 1",
            "tap //box",
            "type \"ann\"",
            "drag //bt_1 120",
            "expect //inputT text \"ann\"",
            "tap-at 1 1",
            "wait 500",
            "idle 10",
            "deactivate",
            "activate",
            "tap //bt_0",
            "expect //statusT text \"Hello, ann!\\nTapped 1 time.\"",
            "expect //star frame 2",
            "expect //box visible true",
            "expect //nothing gone",
            "shot " + shot,
            "dump //bt_0"});
    // The size tells a real picture from an empty or barely started file.
    EXPECT_TRUE(std::filesystem::file_size(shot) > 1000);
    std::filesystem::remove(shot);
    // The whole output is parsed as one JSON value, so dump must be the one command in the list
    // that writes to out_.
    nlohmann::json dump = nlohmann::json::parse(out_.str());
    EXPECT_EQ(dump["name"], "bt_0");
    EXPECT_EQ(dump["frame"], 1);
    EXPECT_EQ(dump["totalFrames"], 2);
    EXPECT_EQ(dump["children"].size(), 2u);
    std::string error;
    // Kept for last because it asks the app to exit.
    EXPECT_TRUE(driver_->execute("key back", error));
    EXPECT_TRUE(backend_->exitRequested()) << "the demo's back key ends the app";
}

TEST_F(DriverInProcess, OnscreenReadsWhereAnObjectStands) {
    velmira::PathQuery query;
    std::string error;
    ASSERT_TRUE(velmira::PathQuery::parse("//bt_0", query, error)) << error;
    auto found = query.find(backend_->stage());
    // Guards the reference taken from the first match.
    ASSERT_EQ(found.size(), 1u);
    velmira::DisplayObject& button = *found[0];
    // Moves the button so that its bounds' top-left corner stands at a stage point.
    auto moveTo = [&button](double x, double y) {
        // bounds(nullptr) is in stage coordinates but a position is in the parent's, so both
        // points are converted first. Adding their difference keeps the result right when the
        // button's origin is not its top-left corner.
        const velmira::Rect box = button.bounds(nullptr);
        const velmira::Point from = button.parent()->globalToLocal({box.x, box.y});
        const velmira::Point to = button.parent()->globalToLocal({x, y});
        button.setPosition(button.x() + to.x - from.x, button.y() + to.y - from.y);
    };
    const velmira::Rect box = button.bounds(nullptr);
    const double width = backend_->stage().stageWidth();
    runAll({"expect //bt_0 onscreen true"});
    // Its left edge at the display's right edge: nothing of it lies inside.
    moveTo(width, box.y);
    // Being visible is a matter of the object's own state, so it stays true outside the display.
    runAll({"expect //bt_0 onscreen false", "expect //bt_0 visible true"});
    // A little back: a sliver of it is inside.
    moveTo(width - 2, box.y);
    runAll({"expect //bt_0 onscreen true"});
    // Puts the bottom edge at -5, just above the display.
    moveTo(box.x, -box.height - 5);
    runAll({"expect //bt_0 onscreen false"});
    // Called directly because runAll() would treat the expected failure as a fault.
    EXPECT_FALSE(driver_->execute("expect //bt_0 onscreen true", error));
    EXPECT_NE(error.find("off screen at"), std::string::npos) << error;
    EXPECT_FALSE(driver_->execute("expect //bt_0 onscreen maybe", error));
    EXPECT_NE(error.find("needs true or false"), std::string::npos) << error;
}

TEST_F(DriverInProcess, FaultsSayWhatWasSeen) {
    struct Case {
        const char* line;
        const char* says;
    };
    // Each row pairs a line with a fragment of its message. An ambiguous path such as //label is
    // refused with its number of matches instead of settling on the first.
    const Case cases[] = {
        {"expect //bt_0 frame 2", "saw frame 1 of 2"},
        {"expect //label text \"x\"", "matches 2 objects"},
        {"tap //nowhere", "matches nothing"},
        {"wait soon", "number of milliseconds"},
        {"key home", "unknown key"},
        {"drag //bt_0", "usage: drag PATH DX"},
        {"tap-at 1", "usage: tap-at X Y"},
        {"expect //bt_0", "usage: expect"},
        {"expect //bt_0 colour red", "unknown expectation"},
        {"expect //bt_0 count many", "needs a number"},
        {"shot /nonexistent/dir/x.png", "cannot write"},
        {"dump a b", "usage: dump"},
        {"tap //", "empty name"},
    };
    // All rows share one driver, so a failed line must also leave it able to run the next.
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(driver_->execute(c.line, error)) << c.line;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.line << ": " << error;
    }
}

} // namespace
