/*
 * Launches the server binary through ChildProcess and learns its port from the first line it
 * prints. Listening on port 0 lets the kernel choose, so servers of parallel tests do not collide.
 */
#include "ServerProcess.h"

bool ServerProcess::start(const std::vector<std::string>& flags, const std::string& logFile,
                          int descriptors) {
    velmira::test::ChildProcess::Launch launch;
    // With 64 this gives --nofile=64:64, soft and hard limit alike. The server keeps prlimit's
    // process id, so signals reach it directly.
    if (descriptors > 0) {
        // prlimit sets the limit and then becomes the server.
        launch.args = {"/usr/bin/prlimit",
                       "--nofile=" + std::to_string(descriptors) + ":" + std::to_string(descriptors)};
    }
    for (const char* arg : {VELMIRA_SERVER_BINARY, "--listen", "127.0.0.1:0"}) {
        launch.args.push_back(arg);
    }
    launch.args.insert(launch.args.end(), flags.begin(), flags.end());
    launch.stderrFile = logFile;
    launch.appendStderr = true;
    launch.pipeStdout = true;
    launch.env = {{"VELMIRA_TEST_MIN_PWHASH", "1"}};
    if (!process_.start(launch)) {
        return false;
    }
    line_ = process_.readLine(StartDeadline);
    const std::string prefix = "listening on http://127.0.0.1:";
    if (line_.rfind(prefix, 0) != 0) {
        // Covers an empty line after the deadline or an early exit as well; killing leaves no
        // child behind, so start() can be called again.
        process_.kill();
        return false;
    }
    port_ = std::stoi(line_.substr(prefix.size()));
    return true;
}

int ServerProcess::terminate() {
    if (!process_.running()) {
        return -1;
    }
    const velmira::test::ChildProcess::Exit exit = process_.terminate(StopDeadline);
    return exit.signalled ? -1 : exit.code;
}

void ServerProcess::kill() {
    process_.kill();
}
