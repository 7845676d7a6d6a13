#pragma once

// The built game on the headless backend, run as its own process on one driver script.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace velmira::e2e {

inline std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

struct GameRun {
    int code = -1;
    std::string err;
};

// Runs the script in dir against the server at url; the game's standard error goes to errFile and comes back
// with its exit code.
inline GameRun play(const std::filesystem::path& dir, const std::filesystem::path& script,
                    const std::string& url, const std::string& size, const std::filesystem::path& errFile) {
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
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), slurp(errFile)};
}

} // namespace velmira::e2e
