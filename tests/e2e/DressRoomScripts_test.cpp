// The dress room scripts in dressroom/ against the real velmira-server on a fresh SQLite file, at a phone
// size and at the design size. Screenshots and logs stay in the test output folder.

#include "GameRun.h"
#include "ScriptServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using velmira::e2e::play;
using velmira::e2e::slurp;

class DressRoomScripts : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(DressRoomScripts, Play) {
    const auto& [name, size] = GetParam();
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "dressroom" / (name + "_" + size);
    ServerProcess server;
    const std::string url = velmira::e2e::freshServer(server, dir);
    ASSERT_FALSE(url.empty()) << slurp(dir / "server.log");
    const fs::path script = fs::path(VELMIRA_E2E_SCRIPTS) / "dressroom" / (name + ".vm");
    const velmira::e2e::GameRun run = play(dir, script, url, size, dir / "stderr.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(server.terminate(), 0) << slurp(dir / "server.log");
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, DressRoomScripts,
    ::testing::Combine(::testing::Values("dress_up", "reset_back", "outfit_rows", "save"),
                       ::testing::Values("480x800", "800x1280")),
    [](const auto& info) { return std::get<0>(info.param) + "_" + std::get<1>(info.param); });

} // namespace
