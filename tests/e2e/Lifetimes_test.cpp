// The game ending while it still waits for the server: the script in lifetimes/ against a server that takes
// connections and never answers. The sanitizer build runs them too.

#include "GameRun.h"
#include "SilentServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(LifetimeScripts, TheGameEndsCleanlyWithALoadingPopupUp) {
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "lifetimes" / "exit_during_loading";
    fs::remove_all(dir);
    fs::create_directories(dir);
    velmira::test::SilentServer server;
    ASSERT_NE(server.port(), 0);
    const fs::path script = fs::path(VELMIRA_E2E_SCRIPTS) / "lifetimes" / "exit_during_loading.vm";
    const auto run = velmira::e2e::play(dir, script, server.url(), "480x800", dir / "stderr.txt");
    EXPECT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(run.err.find("ERROR"), std::string::npos) << run.err;
}

} // namespace
