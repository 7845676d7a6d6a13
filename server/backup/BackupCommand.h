#pragma once

#include <string>

namespace velmira {

// `velmira-server backup` and `velmira-server restore`: an online copy of the
// embedded store's file, and putting one back under running servers.
class BackupCommand {
public:
    // True when the command line starts with one of the subcommands.
    static bool isNamed(int argc, char** argv);
    // Runs it: 0 when done, 1 when it failed, 2 for a command line it does not understand.
    static int run(int argc, char** argv);
    static std::string usage();
};

} // namespace velmira
