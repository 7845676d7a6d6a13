/*
 * Runs the server binary as a child process and learns its port from the first line it prints.
 * start() forks, points the child's output at a pipe and a log file, and reads the pipe until a
 * newline, end of output or ten seconds without data. terminate() and kill() signal the child and
 * reap it through waitForExit(), which resets pid_ so that a later call or the destructor finds
 * nothing to signal.
 */
#include "ServerProcess.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

ServerProcess::~ServerProcess() {
    if (pid_ > 0) {
        terminate();
    }
}

bool ServerProcess::start(const std::vector<std::string>& flags, const std::string& logFile,
                          int descriptors) {
    int out[2];
    if (pipe(out) != 0) {
        return false;
    }
    std::vector<std::string> args = {VELMIRA_SERVER_BINARY, "--listen", "127.0.0.1:0"};
    args.insert(args.end(), flags.begin(), flags.end());
    pid_ = fork();
    if (pid_ == 0) {
        dup2(out[1], STDOUT_FILENO);
        int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        dup2(log, STDERR_FILENO);
        close(out[0]);
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        setenv("VELMIRA_TEST_MIN_PWHASH", "1", 1);
        if (descriptors > 0) {
            rlimit limit{static_cast<rlim_t>(descriptors), static_cast<rlim_t>(descriptors)};
            setrlimit(RLIMIT_NOFILE, &limit);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The parent drops its write end so that read() reports end of file when the child dies before
    // printing; otherwise the loop would sit out poll's ten seconds.
    close(out[1]);
    std::string text;
    char buffer[256];
    pollfd pfd{out[0], POLLIN, 0};
    while (text.find('\n') == std::string::npos && poll(&pfd, 1, 10000) > 0) {
        ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    close(out[0]);
    line_ = text.substr(0, text.find('\n'));
    const std::string prefix = "listening on http://127.0.0.1:";
    if (line_.rfind(prefix, 0) != 0) {
        kill();
        return false;
    }
    port_ = std::stoi(line_.substr(prefix.size()));
    return true;
}

int ServerProcess::waitForExit() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ServerProcess::terminate() {
    if (pid_ <= 0) {
        return -1;
    }
    ::kill(pid_, SIGTERM);
    return waitForExit();
}

void ServerProcess::kill() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitForExit();
    }
}
