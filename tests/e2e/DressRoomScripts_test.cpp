// The dress room scripts in dressroom/ against the real velmira-server on a fresh SQLite file, at a phone
// size and at the design size. Screenshots and logs stay in the test output folder.

#include "ServerProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// The game's exit code; its standard error goes to a file in dir.
int play(const fs::path& dir, const fs::path& script, const std::string& url, const std::string& size) {
    const std::string errFile = (dir / "stderr.txt").string();
    std::vector<std::string> args = {VELMIRA_BINARY, "--headless", "--server", url,
                                     "--size",       size,         "--script", script.string()};
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        int null = open("/dev/null", O_RDWR);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(null, STDIN_FILENO);
        dup2(null, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class DressRoomScripts : public ::testing::TestWithParam<std::tuple<std::string, std::string>> {};

TEST_P(DressRoomScripts, Play) {
    const auto& [name, size] = GetParam();
    const fs::path dir = fs::path(VELMIRA_E2E_OUTPUT) / "dressroom" / (name + "_" + size);
    fs::remove_all(dir);
    fs::create_directories(dir);
    ServerProcess server;
    ASSERT_TRUE(
        server.start({"--db", "sqlite:" + (dir / "velmira.db").string()}, (dir / "server.log").string()))
        << slurp(dir / "server.log");
    const fs::path script = fs::path(VELMIRA_E2E_SCRIPTS) / "dressroom" / (name + ".vm");
    const std::string url = "http://127.0.0.1:" + std::to_string(server.port());
    EXPECT_EQ(play(dir, script, url, size), 0) << slurp(dir / "stderr.txt");
}

INSTANTIATE_TEST_SUITE_P(Sizes, DressRoomScripts,
                         ::testing::Combine(::testing::Values("dress_up", "reset_back", "outfit_rows"),
                                            ::testing::Values("480x800", "800x1280")),
                         [](const auto& info) {
                             return std::get<0>(info.param) + "_" + std::get<1>(info.param);
                         });

} // namespace
