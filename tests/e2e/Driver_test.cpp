/*
 * Runs the game and the demo scene as separate processes and judges them by exit code, printed
 * text and screenshots. Most tests hand a short script to script(), which writes it to a folder
 * named after the case and runs the demo there; the start faults run the game's own binary
 * instead. Exit code 0 means the script went through, 1 a fault while starting or playing, and 2
 * arguments that can't be used. Cases share the output root, so each needs a folder name of its
 * own.
 */
#include "GameRun.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace {

namespace fs = std::filesystem;

using velmira::e2e::GameRun;
using velmira::e2e::slurp;

// Runs a program in dir with the given arguments and environment changes ("" unsets a variable).
GameRun runIn(const char* program, const fs::path& dir, std::vector<std::string> args,
              const std::map<std::string, std::string>& env = {}) {
    // The folder must exist before the run, which works in it and writes both output files there.
    fs::create_directories(dir);
    return velmira::e2e::run(program, dir, std::move(args), dir / "stdout.txt", dir / "stderr.txt", env);
}

// The game itself, for what it says before it shows anything.
GameRun velmira(const fs::path& dir, std::vector<std::string> args,
                const std::map<std::string, std::string>& env = {}) {
    return runIn(VELMIRA_BINARY, dir, std::move(args), env);
}

// The driver on the platform's demo scene.
GameRun demo(const fs::path& dir, std::vector<std::string> args) {
    return runIn(VELMIRA_DEMO_BINARY, dir, std::move(args));
}

fs::path outputDir(const std::string& name) {
    return fs::path(VELMIRA_E2E_OUTPUT) / name;
}

// The script is named by its bare file name and the run works in its folder, so messages begin
// with "script.vm:" and the line, whatever the output path is.
GameRun script(const std::string& name, const std::string& text) {
    fs::path dir = outputDir(name);
    fs::create_directories(dir);
    std::ofstream(dir / "script.vm") << text;
    return demo(dir, {"--headless", "--size", "600x960", "--script", "script.vm"});
}

// The first button's box in a 600x960 shot of the demo scene (design 70,760 320x100 at scale 0.75).
const SDL_Rect kButtonBox{53, 570, 240, 78};

// Counts the pixels in the box that differ in any channel, alpha included. The box must lie inside
// both images, since nothing clips it.
int differingPixels(SDL_Surface* a, SDL_Surface* b, const SDL_Rect& box) {
    // Both images are brought to four bytes per pixel first, so that one Uint32 comparison covers
    // a pixel whatever format the PNG was loaded in.
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    int differ = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        // The pitch is the length of a row in bytes and may include padding; divided by 4 it steps
        // a Uint32 pointer by rows.
        auto* ra = static_cast<const Uint32*>(ca->pixels) + y * ca->pitch / 4;
        auto* rb = static_cast<const Uint32*>(cb->pixels) + y * cb->pitch / 4;
        for (int x = box.x; x < box.x + box.w; ++x)
            differ += ra[x] != rb[x];
    }
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    return differ;
}

TEST(Driver, DemoSceneIsTappedTypedIntoDumpedAndShot) {
    fs::path dir = outputDir("demo");
    // Old screenshots are removed, so the images loaded below can only come from this run.
    fs::remove_all(dir);
    GameRun run = demo(
        dir, {"--headless", "--size", "600x960", "--script", std::string(VELMIRA_DEMO_SCRIPTS) + "/demo.vm"});
    ASSERT_EQ(run.code, 0) << run.err;
    // The script's dump goes to standard output, where the input field must show the text typed
    // into it.
    EXPECT_NE(run.out.find("\"name\": \"inputT\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"text\": \"Kimlee@x.y\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"class\": \"TextField\""), std::string::npos);

    SDL_Surface* normal = IMG_Load((dir / "demo-normal.png").c_str());
    SDL_Surface* pressed = IMG_Load((dir / "demo-pressed.png").c_str());
    SDL_Surface* greeted = IMG_Load((dir / "demo-greeted.png").c_str());
    // Fatal, because the comparisons below read through these pointers.
    ASSERT_TRUE(normal && pressed && greeted) << IMG_GetError();
    EXPECT_EQ(normal->w, 600);
    EXPECT_EQ(normal->h, 960);
    int buttonChange = differingPixels(normal, pressed, kButtonBox);
    // At least a tenth of the box must change, more than 240 * 78 / 10 = 1872 pixels, so a few
    // stray pixels don't pass for a pressed frame.
    EXPECT_GT(buttonChange, kButtonBox.w * kButtonBox.h / 10)
        << "the pressed frame looks like the normal one";
    // Rows 0 to 419 end well above the button, which starts at row 570, so a press must leave them
    // exactly as they were.
    SDL_Rect above{0, 0, 600, 420};
    EXPECT_EQ(differingPixels(normal, pressed, above), 0) << "pressing changed more than the button";
    // Only the button is compared here, because the greeting changes other parts of the scene.
    EXPECT_EQ(differingPixels(normal, greeted, kButtonBox), 0) << "the released button is back on frame 1";
    SDL_FreeSurface(normal);
    SDL_FreeSurface(pressed);
    SDL_FreeSurface(greeted);
}

// Two runs in separate folders must give the same file byte for byte, which lets other tests
// compare screenshots exactly.
TEST(Driver, ShotsAreTheSameOnEveryRun) {
    GameRun a = script("repeat-a", "shot s.png\n");
    GameRun b = script("repeat-b", "shot s.png\n");
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    EXPECT_EQ(slurp(outputDir("repeat-a") / "s.png"), slurp(outputDir("repeat-b") / "s.png"));
}

// Each case gives a script, the exit code and pieces of text that the error output must hold, in
// no set order.
TEST(Driver, FaultsEndTheRunWithTheScriptLine) {
    struct Case {
        const char* name;
        const char* script;
        int code;
        std::vector<std::string> mentions;
    };
    const Case cases[] = {
        {"failed-text",
         "# start\nexpect //statusT text \"Hi\"\n",
         1,
         {"script.vm:2:", "expect //statusT text \"Hi\"", "saw \"Type a name, then tap the button.\""}},
        {"failed-frame", "press //bt_0\nexpect //bt_0 frame 1\n", 1, {":2:", "saw frame 2 of 2"}},
        {"failed-visible", "expect //bt_0 visible false\n", 1, {":1:", "saw visible"}},
        {"failed-count", "expect //bt_0 count 2\n", 1, {":1:", "saw 1 object"}},
        {"failed-gone", "\n\nexpect //label gone\n", 1, {":3:", "saw 2 objects"}},
        {"unknown-command", "wait 10\nfly //bt_0\n", 1, {":2:", "unknown command \"fly\""}},
        {"path-none", "tap //bt_9\n", 1, {":1:", "//bt_9 matches nothing", "bt_0", "statusT"}},
        {"path-none-child", "tap demo/nope\n", 1, {":1:", "no \"nope\" there", "art"}},
        {"bad-quote", "type \"abc\n", 1, {":1:", "not closed"}},
        {"type-without-focus", "type \"abc\"\n", 1, {":1:", "no text field has the focus"}},
        {"escapes", "tap //box\ntype \"a\\x41\\tb\"\nexpect //inputT text \"aAb\"\n", 0, {}},
        {"count-zero",
         "expect //bt_9 count 0\nexpect //bt_9 gone\nexpect demo/art/bt_0 count 1\nexpect demo//label count "
         "2\n",
         0,
         {}},
        {"wait-and-idle", "wait 1000\nidle\nidle 5\nactivate\ndeactivate\nactivate\n", 0, {}},
        {"game-ends-itself", "key back\nfly away\n", 0, {}},
    };
    for (const Case& c : cases) {
        GameRun run = script(c.name, c.script);
        EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
        for (const std::string& word : c.mentions)
            EXPECT_NE(run.err.find(word), std::string::npos)
                << c.name << ": \"" << word << "\" not in: " << run.err;
        // A fault must fit on one line, even when it also lists the names that could have been
        // meant.
        if (c.code == 1) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1)
                << c.name << ": one line: " << run.err;
        }
    }
}

TEST(Driver, APathMatchingSeveralObjectsListsThem) {
    GameRun run =
        script("several", "expect demo/art/bt_1/label text \"Clear\"\nexpect //label text \"Tap me\"\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(
        run.err.find("script.vm:2: PATH //label matches 2 objects: demo/art/bt_0/label; demo/art/bt_1/label"),
        std::string::npos)
        << run.err;
}

// The press lands on the first button and the release on the second. The emptied field shows that
// the second one's action ran, the unchanged status text that the first one's didn't, and frame 1
// that the pressed button was let go.
TEST(Driver, AReleaseOverAnotherButtonRunsThatButtonsAction) {
    GameRun run =
        script("release-over-other", "tap //box\ntype \"kim\"\npress //bt_0\nrelease //bt_1\n"
                                     "expect //bt_0 frame 1\nexpect //inputT text \"\"\n"
                                     "expect //statusT text \"Type a name, then tap the button.\"\n");
    EXPECT_EQ(run.code, 0) << run.err;
}

// These runs must stop before any script plays, each with a message that names the cause.
TEST(Driver, StartFaultsSayWhatIsWrong) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        std::map<std::string, std::string> env;
        int code;
        const char* mention;
    };
    // The display cases clear or override the variables, so that a desktop on the test machine
    // can't let the game start. Malformed or incomplete arguments give 2, while a display, script
    // or art folder that can't be used gives 1.
    const Case cases[] = {
        {"no-display",
         {},
         {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
         1,
         "needs a display"},
        {"offscreen-only", {}, {{"SDL_VIDEODRIVER", "offscreen"}}, 1, "needs a display"},
        {"headless-without-script", {"--headless"}, {}, 2, "--headless needs --script"},
        {"bad-size", {"--size", "600by960"}, {}, 2, "--size needs WIDTHxHEIGHT"},
        {"bad-server", {"--server", "ftp://x"}, {}, 2, "http:// or https://"},
        {"missing-script", {"--headless", "--script", "nowhere.vm"}, {}, 1, "cannot read the script"},
        {"missing-art",
         {"--headless", "--script", "-"},
         {{"VELMIRA_ASSETS", "/nonexistent/velmira"}},
         1,
         "/nonexistent/velmira/art/symbols"},
    };
    for (const Case& c : cases) {
        GameRun run = velmira(outputDir(c.name), c.args, c.env);
        EXPECT_EQ(run.code, c.code) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.mention), std::string::npos) << c.name << ": " << run.err;
    }
}

} // namespace
