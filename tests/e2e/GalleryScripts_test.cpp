// The gallery scripts in galleries/ against the real velmira-server on a fresh SQLite file that velmira-seed
// fills from the script's seed file, at a phone size and at the design size. Screenshots and logs stay in the
// test output folder.

#include "GameRun.h"
#include "ScriptServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;
using velmira::e2e::play;
using velmira::e2e::slurp;

class GalleryScripts : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(GalleryScripts, Play) {
    const auto& [name, size] = GetParam();
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "galleries" / (name + "_" + size);
    ServerProcess server;
    const std::string url = velmira::e2e::freshServer(server, dir);
    ASSERT_FALSE(url.empty()) << slurp(dir / "server.log");
    const fs::path scripts = fs::path(VELMIRA_E2E_SCRIPTS) / "galleries";
    const velmira::e2e::GameRun seeded =
        velmira::e2e::run(VELMIRA_SEED_BINARY, dir, {url, (scripts / (name + ".seed")).string()}, "/dev/null",
                          dir / "seed.txt");
    ASSERT_EQ(seeded.code, 0) << seeded.err;
    const velmira::e2e::GameRun run = play(dir, scripts / (name + ".vm"), url, size, dir / "stderr.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(server.terminate(), 0) << slurp(dir / "server.log");
}

INSTANTIATE_TEST_SUITE_P(Sizes, GalleryScripts,
                         ::testing::Combine(::testing::Values("my_room_empty", "my_room_one", "my_room_nine",
                                                              "enter_withdraw", "delete", "show_lists",
                                                              "show_refusals", "paging_204", "friend_room"),
                                            ::testing::Values("480x800", "800x1280")),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

} // namespace
