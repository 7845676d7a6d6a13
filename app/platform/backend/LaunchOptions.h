#pragma once

#include <string>

namespace velmira {

/// What `velmira` was started with.
struct LaunchOptions {
    static constexpr const char* DefaultServer = "http://127.0.0.1:8080";

    bool headless = false;
    bool help = false;
    /// Ends right after the first frame is on screen, saying so on standard output (start-up benchmarks).
    bool firstFrameOnly = false;
    std::string serverUrl = DefaultServer;
    int width = 600;
    int height = 960;
    /// The automation script; "-" reads standard input; empty runs the game interactively.
    std::string script;

    /// On a fault returns false with a message for the user.
    static bool parse(int argc, const char* const* argv, LaunchOptions& options, std::string& error);
    static const char* usage();
};

} // namespace velmira
