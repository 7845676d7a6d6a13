// The platform's demo scene on the headless backend, for the driver's tests: velmira-demo [--size WxH]
// --headless --script FILE|-.

#include "DemoScene.h"
#include "platform/automation/ScriptRun.h"
#include "platform/backend/LaunchOptions.h"

#include <cstdio>

int main(int argc, char** argv) {
    velmira::LaunchOptions options;
    std::string error;
    if (!velmira::LaunchOptions::parse(argc, argv, options, error) || !options.headless) {
        std::fprintf(stderr, "velmira-demo: %s\n",
                     error.empty() ? "runs only with --headless" : error.c_str());
        return 2;
    }
    return velmira::runScript(
        options, [](velmira::Platform& platform) { return std::make_shared<velmira::DemoScene>(platform); });
}
