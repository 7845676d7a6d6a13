// The journey of several players through scores and friends: the scripts in social/, one game run a player
// in the order of their names, on one velmira-server and its SQLite file kept between them, at a phone size
// and at the design size. Screenshots and logs stay in the test output folder.

#include "GameRun.h"
#include "ScriptServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

namespace fs = std::filesystem;
using velmira::e2e::play;
using velmira::e2e::slurp;

std::vector<fs::path> journeyScripts() {
    std::vector<fs::path> scripts;
    for (const auto& entry : fs::directory_iterator(fs::path(VELMIRA_E2E_SCRIPTS) / "social")) {
        if (entry.path().extension() == ".vm") {
            scripts.push_back(entry.path());
        }
    }
    std::sort(scripts.begin(), scripts.end());
    return scripts;
}

class SocialJourney : public ::testing::TestWithParam<std::string> {};

TEST_P(SocialJourney, PlayersInTurn) {
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "social" / GetParam();
    ServerProcess server;
    const std::string url = velmira::e2e::freshServer(server, dir);
    ASSERT_FALSE(url.empty()) << slurp(dir / "server.log");
    const std::vector<fs::path> scripts = journeyScripts();
    ASSERT_GE(scripts.size(), 15u);
    for (const fs::path& script : scripts) {
        const velmira::e2e::GameRun run =
            play(dir, script, url, GetParam(), dir / (script.stem().string() + ".stderr.txt"));
        // A later player's steps rest on the earlier ones.
        ASSERT_EQ(run.code, 0) << script.filename() << ":\n" << run.err;
    }
    EXPECT_EQ(server.terminate(), 0) << slurp(dir / "server.log");
}

INSTANTIATE_TEST_SUITE_P(Sizes, SocialJourney, ::testing::Values("480x800", "800x1280"));

} // namespace
