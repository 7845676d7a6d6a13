/*
 * Parses the command line and picks one way to run the game: a browser page, a headless script or
 * a window. The exit code is 2 for a bad command line, 1 for a backend that fails to start and 0
 * after the help text or a finished window run.
 */
#include "platform/automation/ScriptRun.h"
#include "platform/backend/GameEntry.h"
#include "platform/backend/LaunchOptions.h"
#include "platform/backend/SdlBackend.h"
#ifdef __EMSCRIPTEN__
#include "platform/backend/WebBackend.h"
#endif

#include <SDL.h>

#include <cstdio>

namespace {

int runWindow(const velmira::LaunchOptions& options) {
    velmira::SdlBackend backend(options);
    std::string error;
    bool noDisplay = false;
    if (!backend.start(error, noDisplay)) {
        std::fprintf(stderr, "velmira: %s\n", error.c_str());
        return 1;
    }
    // The root is built only after the start has succeeded, since it is made from this backend.
    backend.attach(velmira::makeGameRoot(backend));
    backend.run();
    return 0;
}

#ifdef __EMSCRIPTEN__
// The page outlives main(): the browser runs the loop, so the game is never torn down from here.
int runPage(const velmira::LaunchOptions& options) {
    auto* backend = new velmira::WebBackend(options);
    std::string error;
    if (!backend->start(error)) {
        std::fprintf(stderr, "velmira: %s\n", error.c_str());
        return 1;
    }
    backend->attach(velmira::makeGameRoot(*backend));
    backend->run();
    return 0;
}
#endif

} // namespace

int main(int argc, char** argv) {
    velmira::LaunchOptions options;
    std::string error;
    if (!velmira::LaunchOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "velmira: %s\n%s", error.c_str(), velmira::LaunchOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(velmira::LaunchOptions::usage(), stdout);
        return 0;
    }
#ifdef __EMSCRIPTEN__
    // In a browser build main ends here, so the headless and script options below are not looked
    // at.
    return runPage(options);
#endif
    if (options.headless)
        return velmira::runScript(options, velmira::makeGameRoot);
    // Headless runs have already returned, so a script found here was given without --headless.
    if (!options.script.empty()) {
        std::fprintf(stderr, "velmira: --script runs only with --headless\n");
        return 2;
    }
    return runWindow(options);
}
