#pragma once

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/LaunchOptions.h"
#include "shell/Main.h"

#include <cstdio>
#include <memory>
#include <string>

// The game on the headless backend at one display size, started as the game starts itself, for the
// benchmarks that measure its scenes.
class BenchGame {
public:
    BenchGame(int width, int height) : backend(options(width, height)) {}

    // False, with the reason on standard error, when the backend cannot start.
    bool start(const char* bench) {
        std::string error;
        if (!backend.start(error)) {
            std::fprintf(stderr, "%s: %s\n", bench, error.c_str());
            return false;
        }
        main = std::make_shared<velmira::Main>(backend);
        backend.attach(main);
        main->start();
        return true;
    }

    velmira::HeadlessBackend backend;
    std::shared_ptr<velmira::Main> main;

private:
    static velmira::LaunchOptions options(int width, int height) {
        velmira::LaunchOptions options;
        options.headless = true;
        options.width = width;
        options.height = height;
        return options;
    }
};
