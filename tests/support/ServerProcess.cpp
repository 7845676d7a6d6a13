/*
 * Runs the server through ChildProcess and learns its port from the first line it prints. start()
 * succeeds only once that line has arrived.
 */
#include "ServerProcess.h"

bool ServerProcess::start(const std::vector<std::string>& flags, const std::string& logFile,
                          int descriptors) {
    velmira::test::ChildProcess::Spec spec;
    if (descriptors > 0) {
        // prlimit sets the limit and then becomes the server.
        spec.args = {"/usr/bin/prlimit",
                     "--nofile=" + std::to_string(descriptors) + ":" + std::to_string(descriptors)};
    }
    // These follow the prlimit arguments when there are any; otherwise the server binary becomes
    // args[0]. Port 0 lets the system pick a free port.
    for (const char* arg : {VELMIRA_SERVER_BINARY, "--listen", "127.0.0.1:0"}) {
        spec.args.push_back(arg);
    }
    spec.args.insert(spec.args.end(), flags.begin(), flags.end());
    spec.stderrFile = logFile;
    spec.appendStderr = true;
    spec.pipeStdout = true;
    spec.env = {{"VELMIRA_TEST_MIN_PWHASH", "1"}};
    if (!process_.start(spec)) {
        return false;
    }
    line_ = process_.readLine(StartDeadline);
    const std::string prefix = "listening on http://127.0.0.1:";
    // Also catches the empty line left by a timeout or an early exit.
    if (line_.rfind(prefix, 0) != 0) {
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
