#include "platform/DemoScene.h"
#include "platform/Driver.h"
#include "platform/GameEntry.h"
#include "platform/HeadlessBackend.h"
#include "platform/LaunchOptions.h"
#include "platform/SdlBackend.h"

#include <SDL.h>

#include <cstdio>
#include <fstream>
#include <iostream>

namespace {

std::shared_ptr<vm::DisplayObject> makeRoot(vm::Platform& platform, bool demo) {
#ifdef VELMIRA_HAS_GAME_ROOT
    if (!demo)
        return vm::makeGameRoot(platform);
#else
    (void)demo;
#endif
    return std::make_shared<vm::DemoScene>(platform);
}

int runScript(const vm::LaunchOptions& options) {
    std::ifstream file;
    std::istream* script = &std::cin;
    if (options.script != "-") {
        file.open(options.script);
        if (!file) {
            std::fprintf(stderr, "velmira: cannot read the script %s\n", options.script.c_str());
            return 1;
        }
        script = &file;
    }
    vm::HeadlessBackend backend(options);
    std::string error;
    if (!backend.start(error)) {
        std::fprintf(stderr, "velmira: %s\n", error.c_str());
        return 1;
    }
    backend.attach(makeRoot(backend, options.demo));
    backend.sendStartResize();
    vm::Driver driver(backend, std::cout, std::cerr);
    return driver.run(*script, options.script == "-" ? "stdin" : options.script);
}

int runWindow(const vm::LaunchOptions& options) {
    vm::SdlBackend backend(options);
    std::string error;
    bool noDisplay = false;
    if (!backend.start(error, noDisplay)) {
        std::fprintf(stderr, "velmira: %s\n", error.c_str());
        return 1;
    }
    backend.attach(makeRoot(backend, options.demo));
    backend.run();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    vm::LaunchOptions options;
    std::string error;
    if (!vm::LaunchOptions::parse(argc, argv, options, error)) {
        std::fprintf(stderr, "velmira: %s\n%s", error.c_str(), vm::LaunchOptions::usage());
        return 2;
    }
    if (options.help) {
        std::fputs(vm::LaunchOptions::usage(), stdout);
        return 0;
    }
    if (options.headless)
        return runScript(options);
    if (!options.script.empty()) {
        std::fprintf(stderr, "velmira: --script runs only with --headless\n");
        return 2;
    }
    return runWindow(options);
}
