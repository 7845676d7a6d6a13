// The game on displays of every shape: the tour in fit/ visits every scene and popup against the real
// velmira-server on a fresh SQLite file, and each of its screenshots comes with a dump of the tree. On the
// phone, tablet, design and landscape sizes every control and text must lie wholly on the display, no two
// controls may overlap and the scene's backdrop must cover the display; on the sizes whose layout is fixed,
// every screenshot must be the picture it has always been.

#include "GameRun.h"
#include "PixelHash.h"
#include "ScriptServer.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using velmira::e2e::slurp;

const fs::path Scripts = fs::path(VELMIRA_E2E_SCRIPTS) / "fit";

struct Box {
    double x = 0, y = 0, w = 0, h = 0;
};

Box boxOf(const Json& node) {
    const Json& b = node["bounds"];
    return {b["x"], b["y"], b["width"], b["height"]};
}

bool empty(const Box& b) {
    return b.w <= 0 || b.h <= 0;
}

bool intersects(const Box& a, const Box& b) {
    // Touching edges and the rounding of scaled art are no overlap.
    constexpr double slack = 0.5;
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > slack &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > slack;
}

// What a finger or an eye needs on one screen: the controls (what listens for a touch, and the input fields)
// and the texts, with the tree path of each.
struct Piece {
    std::string path;
    Box box;
    bool control = false;
    bool inRow = false; // a control that holds controls, or held by one: a row that scrolls sideways
};

struct Screen {
    double width = 0, height = 0;
    std::vector<Piece> pieces;
    std::optional<Piece> backdrop; // what the scene draws first, when no popup covers it
};

bool isControl(const Json& node) {
    return node.value("touch", false) || node.value("input", false);
}

bool holdsControl(const Json& node) {
    for (const Json& child : node.value("children", Json::array())) {
        if (isControl(child) || holdsControl(child)) {
            return true;
        }
    }
    return false;
}

// A panel parked off the display (a gallery's detail view while the list shows) is not on screen at all.
bool parked(const Json& node, const Screen& screen) {
    const Box b = boxOf(node);
    return node.contains("children") && !empty(b) && !intersects(b, {0, 0, screen.width, screen.height});
}

// A panel as large as the display hides what lies beneath it, as a gallery's detail view hides the list:
// the index of the last child that covers the display, or 0.
std::size_t coveringFrom(const Json& children, const Screen& screen) {
    for (std::size_t i = children.size(); i-- > 1;) {
        const Box b = boxOf(children[i]);
        if (children[i].value("visible", true) && b.x <= 0 && b.y <= 0 && b.x + b.w >= screen.width &&
            b.y + b.h >= screen.height) {
            return i;
        }
    }
    return 0;
}

void collect(const Json& node, const std::string& parentPath, bool inRow, Screen& screen) {
    if (!node.value("visible", true) || parked(node, screen)) {
        return;
    }
    const std::string path = parentPath + "/" + node.value("name", std::string());
    const Box box = boxOf(node);
    const bool control = isControl(node);
    const bool text = node.value("class", "") == "TextField" && !node.value("text", "").empty();
    const bool row = inRow || (control && holdsControl(node));
    if ((control || text) && !empty(box)) {
        screen.pieces.push_back({path, box, control, row});
    }
    const Json& children = node.value("children", Json::array());
    for (std::size_t i = coveringFrom(children, screen); i < children.size(); ++i) {
        collect(children[i], path, row, screen);
    }
}

// The layers a finger can reach: the top popup layer that holds a popup covers everything beneath it.
Screen reachable(const Json& stage, double width, double height) {
    Screen screen{width, height, {}, std::nullopt};
    std::map<std::string, const Json*> layers;
    for (const Json& main : stage["children"]) {
        for (const Json& layer : main["children"]) {
            layers[layer["name"]] = &layer;
        }
    }
    std::vector<std::string> shown = {"mainSp", "copyright_Sp", "logInStateSp"};
    for (const char* popup : {"popSp", "popSuperSp"}) {
        if (layers.count(popup) && !(*layers[popup])["children"].empty()) {
            shown = {popup};
        }
    }
    for (const std::string& name : shown) {
        if (layers.count(name)) {
            collect(*layers[name], "", false, screen);
        }
    }
    if (shown.front() == "mainSp" && layers.count("mainSp")) {
        // The scene's first drawing: its backdrop, the first layer of its backdrop clip, or the gallery's
        // list view around one.
        std::string path = "/mainSp";
        const Json* first = layers["mainSp"];
        for (int depth = 0; depth < 3 && !first->value("children", Json::array()).empty(); ++depth) {
            first = &(*first)["children"][0];
            path += "/" + first->value("name", std::string());
        }
        screen.backdrop = Piece{path, boxOf(*first)};
    }
    return screen;
}

bool holds(const Piece& outer, const Piece& inner) {
    return inner.path.rfind(outer.path + "/", 0) == 0;
}

std::string describe(const Piece& p) {
    std::ostringstream out;
    out << p.path << " at " << p.box.x << "," << p.box.y << " " << p.box.w << "x" << p.box.h;
    return out.str();
}

// Every fault of one screen, one line each.
std::vector<std::string> faults(const Screen& screen) {
    std::vector<std::string> found;
    constexpr double slack = 0.5;
    if (const std::optional<Piece>& b = screen.backdrop;
        b && (b->box.x > slack || b->box.y > slack || b->box.x + b->box.w < screen.width - slack ||
              b->box.y + b->box.h < screen.height - slack)) {
        found.push_back("the backdrop leaves part of the display bare: " + describe(*b));
    }
    for (const Piece& p : screen.pieces) {
        const bool acrossOk = p.inRow || (p.box.x >= -slack && p.box.x + p.box.w <= screen.width + slack);
        const bool downOk = p.box.y >= -slack && p.box.y + p.box.h <= screen.height + slack;
        if (!acrossOk || !downOk) {
            found.push_back("off the display: " + describe(p));
        }
    }
    for (std::size_t i = 0; i < screen.pieces.size(); ++i) {
        for (std::size_t j = i + 1; j < screen.pieces.size(); ++j) {
            const Piece& a = screen.pieces[i];
            const Piece& b = screen.pieces[j];
            if ((!a.control && !b.control) || holds(a, b) || holds(b, a) || !intersects(a.box, b.box)) {
                continue;
            }
            found.push_back("overlap: " + describe(a) + " and " + describe(b));
        }
    }
    return found;
}

std::vector<Json> dumpsOf(const fs::path& file) {
    std::istringstream in(slurp(file));
    std::vector<Json> dumps;
    while ((in >> std::ws).peek() != std::char_traits<char>::eof()) {
        Json dump;
        in >> dump;
        dumps.push_back(std::move(dump));
    }
    return dumps;
}

std::vector<std::string> shotsOf(const fs::path& script) {
    std::istringstream in(slurp(script));
    std::vector<std::string> shots;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("shot ", 0) == 0) {
            shots.push_back(fs::path(line.substr(5)).stem().string());
        }
    }
    return shots;
}

// fit/golden.txt, "SIZE SHOT HASH" a line: the pictures of the sizes whose layout is fixed, as the game drew
// them before the width entered the scale (hashes, since the 160 pictures themselves would take 26 MB). A
// failure prints the new line of each changed picture, for a change at those sizes that is meant.
std::map<std::string, std::string> goldenHashes(const std::string& size) {
    std::istringstream in(slurp(Scripts / "golden.txt"));
    std::map<std::string, std::string> hashes;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string lineSize, shot, hash;
        if (words >> lineSize >> shot >> hash && lineSize == size) {
            hashes[shot] = hash;
        }
    }
    return hashes;
}

// A fresh server in dir with the tour's players, looks, scores and friends; its URL, or "" when either
// failed.
std::string seededServer(ServerProcess& server, const fs::path& dir) {
    const std::string url = velmira::e2e::freshServer(server, dir);
    if (url.empty()) {
        return url;
    }
    const velmira::e2e::GameRun seeded = velmira::e2e::run(
        VELMIRA_SEED_BINARY, dir, {url, (Scripts / "tour.seed").string()}, "/dev/null", dir / "seed.txt");
    return seeded.code == 0 ? url : "";
}

struct ScriptRun {
    std::string script; // in fit/
    bool live = false;  // against the seeded server; else against an address where nothing listens
};

const ScriptRun Runs[] = {{"tour.vms", true}, {"offline.vms", false}};

struct Case {
    std::string size;
    bool layout = false; // every control on the display, none overlapping
    bool golden = false; // every picture as before
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.size;
}

class ScreenFit : public ::testing::TestWithParam<Case> {};

TEST_P(ScreenFit, EveryScreen) {
    const Case& c = GetParam();
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "fit" / c.size;
    ServerProcess server;
    const std::string url = seededServer(server, dir);
    ASSERT_FALSE(url.empty()) << slurp(dir / "server.log") << slurp(dir / "seed.txt");
    const double width = std::stod(c.size.substr(0, c.size.find('x')));
    const double height = std::stod(c.size.substr(c.size.find('x') + 1));
    const std::map<std::string, std::string> golden = c.golden ? goldenHashes(c.size) : decltype(golden){};

    for (const ScriptRun& run : Runs) {
        const std::string name = fs::path(run.script).stem().string();
        const fs::path dumps = dir / (name + ".json");
        const velmira::e2e::GameRun game =
            velmira::e2e::run(VELMIRA_BINARY, dir,
                              {"--headless", "--server", run.live ? url : "http://127.0.0.1:1", "--size",
                               c.size, "--script", (Scripts / run.script).string()},
                              dumps, dir / (name + ".stderr.txt"));
        ASSERT_EQ(game.code, 0) << run.script << ": " << game.err;
        const std::vector<std::string> shots = shotsOf(Scripts / run.script);
        const std::vector<Json> trees = dumpsOf(dumps);
        ASSERT_EQ(trees.size(), shots.size()) << run.script << ": a dump after every shot";
        for (std::size_t i = 0; i < shots.size(); ++i) {
            if (c.layout) {
                for (const std::string& fault : faults(reachable(trees[i], width, height))) {
                    ADD_FAILURE() << shots[i] << ": " << fault;
                }
            }
            if (c.golden) {
                auto want = golden.find(shots[i]);
                const std::string saw = velmira::e2e::pixelHash(dir / (shots[i] + ".png"));
                EXPECT_TRUE(want != golden.end() && want->second == saw)
                    << shots[i] << " at " << c.size << " is no longer the picture it was: " << c.size << " "
                    << shots[i] << " " << saw << " (want " << (want == golden.end() ? "none" : want->second)
                    << ")";
            }
        }
    }
    EXPECT_EQ(server.terminate(), 0) << slurp(dir / "server.log");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenFit,
                         ::testing::Values(Case{"390x844", true, false}, Case{"360x800", true, false},
                                           Case{"412x915", true, false}, Case{"768x1024", true, true},
                                           Case{"480x800", true, true}, Case{"800x1280", true, true},
                                           Case{"800x640", false, true}, Case{"600x960", false, true},
                                           Case{"1280x800", true, false}),
                         [](const auto& info) { return info.param.size; });

// A popup takes every touch: one that lands, or ends, just past the display's edge, where the scene's parked
// detail view begins, reaches nothing beneath the popup, and the back key then closes the popup first.
TEST(PopupCapture, TouchesPastTheEdgeStayWithThePopup) {
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "fit" / "popup_capture";
    ServerProcess server;
    const std::string url = seededServer(server, dir);
    ASSERT_FALSE(url.empty()) << slurp(dir / "server.log") << slurp(dir / "seed.txt");
    const velmira::e2e::GameRun game =
        velmira::e2e::play(dir, Scripts / "popup_capture.vm", url, "390x844", dir / "stderr.txt");
    EXPECT_EQ(game.code, 0) << game.err;
    EXPECT_EQ(server.terminate(), 0) << slurp(dir / "server.log");
}

} // namespace
