#pragma once

// A program that a test runs as its own process (the game on a script, the content server), with a deadline
// on every wait. It never outlives the test process: it is killed when that process ends, however it ends.

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velmira::test {

class ChildProcess {
public:
    // How to start the process.
    struct Launch {
        // args[0] is the program's path.
        std::vector<std::string> args;
        // Empty: the test's own.
        std::filesystem::path workingDir;
        // Empty: /dev/null. Standard input is always /dev/null.
        std::filesystem::path stdoutFile;
        std::filesystem::path stderrFile;
        bool appendStderr = false;
        // Standard output goes to a pipe that readLine() reads instead of to stdoutFile.
        bool pipeStdout = false;
        // Variables to set; an empty value unsets one.
        std::map<std::string, std::string> env;
    };

    // What a process ended with: its exit status, or 128 + the signal that ended it.
    struct Exit {
        int code = -1;
        bool signalled = false;
        // The deadline passed first and the process was killed.
        bool timedOut = false;
    };

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool start(const Launch& launch);
    bool running() const { return pid_ > 0; }
    pid_t pid() const { return pid_; }

    // The first line the process writes to its standard output pipe, waiting at most `deadline`; what came
    // before the deadline or the end of the output when no whole line did. The pipe is closed then; later
    // calls answer the lines that came with the first, one a call.
    std::string readLine(std::chrono::milliseconds deadline);
    // Waits for the process to end, at most `deadline`, then kills it.
    Exit wait(std::chrono::milliseconds deadline);
    // Asks the process to end (SIGTERM) and waits at most `grace` before killing it.
    Exit terminate(std::chrono::milliseconds grace);
    Exit kill();

private:
    void closePipe();

    pid_t pid_ = -1;
    int out_ = -1;
    std::string unread_; // what came after the line that readLine() answered
};

} // namespace velmira::test
