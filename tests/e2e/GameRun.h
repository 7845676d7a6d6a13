#pragma once

// The built game (or another program of the build) as its own process: on the headless backend with one
// driver script, or with any arguments.

#include "ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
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
    // The exit status, or 128 + the signal that ended the game.
    int code = -1;
    std::string out;
    std::string err;
    bool timedOut = false;
};

// Longer than any script runs under the sanitizers; a game that hangs is killed then.
constexpr std::chrono::seconds GameDeadline{180};

// Runs `program` in dir with these arguments and environment changes ("" unsets a variable); its standard
// output and error go to outFile and errFile and come back with its exit status.
inline GameRun run(const std::string& program, const std::filesystem::path& dir,
                   std::vector<std::string> args, const std::filesystem::path& outFile,
                   const std::filesystem::path& errFile, std::map<std::string, std::string> env = {}) {
    test::ChildProcess::Launch launch;
    args.insert(args.begin(), program);
    launch.args = std::move(args);
    launch.workingDir = dir;
    launch.stdoutFile = outFile;
    launch.stderrFile = errFile;
    env.try_emplace("SDL_AUDIODRIVER", "dummy");
    launch.env = std::move(env);
    test::ChildProcess game;
    GameRun result;
    if (!game.start(launch)) {
        return result;
    }
    const test::ChildProcess::Exit exit = game.wait(GameDeadline);
    result.code = exit.code;
    result.timedOut = exit.timedOut;
    result.out = slurp(outFile);
    result.err = slurp(errFile);
    if (result.timedOut) {
        result.err += "\n(killed: still running after " + std::to_string(GameDeadline.count()) + " s)";
    }
    return result;
}

// Runs the script in dir against the server at url; the game's standard error goes to errFile and comes back
// with its exit code.
inline GameRun play(const std::filesystem::path& dir, const std::filesystem::path& script,
                    const std::string& url, const std::string& size, const std::filesystem::path& errFile) {
    return run(VELMIRA_BINARY, dir,
               {"--headless", "--server", url, "--size", size, "--script", script.string()}, "/dev/null",
               errFile);
}

} // namespace velmira::e2e
