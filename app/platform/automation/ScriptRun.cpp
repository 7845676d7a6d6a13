/*
 * Opens the script before starting the backend, so an unreadable file ends with exit code 1 at
 * once, then hands the prepared stage to the driver and returns its exit code.
 */
#include "platform/automation/ScriptRun.h"

#include "platform/automation/Driver.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/LaunchOptions.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace velmira {

int runScript(const LaunchOptions& options, const RootMaker& makeRoot) {
    // Declared out here because `script` may point to it until the run ends.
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
    HeadlessBackend backend(options);
    std::string error;
    if (!backend.start(error)) {
        std::fprintf(stderr, "velmira: %s\n", error.c_str());
        return 1;
    }
    // The root goes on the stage first so that it is there for the opening resize.
    backend.attach(makeRoot(backend));
    backend.sendStartResize();
    Driver driver(backend, std::cout, std::cerr);
    return driver.run(*script, options.script == "-" ? "stdin" : options.script);
}

} // namespace velmira
