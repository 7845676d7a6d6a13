/*
 * Starts a program with fork and execve, optionally reads its output through a pipe, and collects
 * its exit status. A positive pid_ means a child that has not been reaped yet, and out_ holds the
 * read end of the pipe or -1. wait(), terminate() and kill() all end by reaping the child and
 * resetting both, after which start() may be used again.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace velmira::test {

namespace {

// Inherited entries whose name appears in `changes` are dropped first, then the non-empty values
// are added, so no changed name occurs twice. With PATH mapped to "", the inherited PATH=/bin goes
// and nothing replaces it.
std::vector<std::string> environmentWith(const std::map<std::string, std::string>& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        if (!changes.count(text.substr(0, text.find('=')))) {
            entries.push_back(text);
        }
    }
    for (const auto& [name, value] : changes) {
        if (!value.empty()) {
            entries.push_back(name + "=" + value);
        }
    }
    return entries;
}

// The pointers lead into `texts`, which must outlive the list and stay unmodified while it is
// used. execve finds the end of the list by the closing null.
std::vector<char*> pointers(std::vector<std::string>& texts) {
    std::vector<char*> list;
    for (std::string& text : texts) {
        list.push_back(text.data());
    }
    list.push_back(nullptr);
    return list;
}

// Called between fork and exec: nothing here allocates.
void redirect(int fd, const std::string& path, int flags) {
    const int opened = open(path.empty() ? "/dev/null" : path.c_str(), flags, 0644);
    if (opened >= 0) {
        dup2(opened, fd);
        close(opened);
    }
}

ChildProcess::Exit exitOf(int status) {
    if (WIFEXITED(status)) {
        return {WEXITSTATUS(status), false, false};
    }
    // A child ended by SIGKILL, signal 9, gives 128 + 9 = 137.
    return {128 + WTERMSIG(status), true, false};
}

} // namespace

ChildProcess::~ChildProcess() {
    kill();
}

bool ChildProcess::start(const Launch& launch) {
    if (running() || launch.args.empty()) {
        return false;
    }
    // Everything the child needs is made before fork: between fork and exec a threaded test process may only
    // make async-signal-safe calls.
    std::vector<std::string> args = launch.args;
    std::vector<std::string> env = environmentWith(launch.env);
    std::vector<char*> argv = pointers(args);
    std::vector<char*> envp = pointers(env);
    const std::string dir = launch.workingDir.string();
    const std::string outFile = launch.stdoutFile.string();
    const std::string errFile = launch.stderrFile.string();
    const std::string none;
    const int errFlags = O_WRONLY | O_CREAT | (launch.appendStderr ? O_APPEND : O_TRUNC);
    int pipeFds[2] = {-1, -1};
    // Close-on-exec shuts both original descriptors in the child at execve; the copy that dup2
    // puts on standard output does not inherit the flag and stays open.
    if (launch.pipeStdout && pipe2(pipeFds, O_CLOEXEC) != 0) {
        return false;
    }
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {
        // Killed with the test process, even when that one dies without cleaning up.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before prctl took effect, no death signal would ever come. A changed
        // parent id reveals that case.
        if (getppid() != parent) {
            _exit(126);
        }
        // Comes before the redirections and execve, so relative log paths and a relative program
        // path are resolved from the new directory.
        if (!dir.empty() && chdir(dir.c_str()) != 0) {
            _exit(126);
        }
        redirect(STDIN_FILENO, none, O_RDONLY);
        if (launch.pipeStdout) {
            dup2(pipeFds[1], STDOUT_FILENO);
        } else {
            redirect(STDOUT_FILENO, outFile, O_WRONLY | O_CREAT | O_TRUNC);
        }
        redirect(STDERR_FILENO, errFile, errFlags);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stream buffers copied
        // from the test process, which exit would run and flush a second time.
        _exit(127);
    }
    if (launch.pipeStdout) {
        // While the parent held its own write end, reading would never see the end of the output.
        close(pipeFds[1]);
        // When fork failed, the read end is closed here too and out_ becomes -1.
        out_ = pid_ > 0 ? pipeFds[0] : (close(pipeFds[0]), -1);
    }
    return pid_ > 0;
}

std::string ChildProcess::readLine(std::chrono::milliseconds deadline) {
    std::string text;
    const auto end = std::chrono::steady_clock::now() + deadline;
    char buffer[256];
    while (out_ >= 0 && text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        pollfd ready{out_, POLLIN, 0};
        // The time left is worked out afresh each round, so output trickling in without a newline
        // cannot stretch the deadline.
        if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
            break;
        }
        const ssize_t n = read(out_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    closePipe();
    return text.substr(0, text.find('\n'));
}

ChildProcess::Exit ChildProcess::wait(std::chrono::milliseconds deadline) {
    if (!running()) {
        return {};
    }
    const auto end = std::chrono::steady_clock::now() + deadline;
    auto pause = std::chrono::milliseconds(1);
    int status = 0;
    // WNOHANG makes waitpid return 0 while the child is still running, which leaves room to check
    // the deadline between polls.
    while (waitpid(pid_, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() >= end) {
            Exit killed = kill();
            killed.timedOut = true;
            return killed;
        }
        std::this_thread::sleep_for(pause);
        // The pauses run 1, 2, 4, 8, 16 and then 20 ms: a quick exit is noticed soon, a long wait
        // costs little.
        pause = std::min(pause * 2, std::chrono::milliseconds(20));
    }
    // Once reaped, the id may be given to another process, so it must be forgotten before anything
    // can signal it.
    pid_ = -1;
    closePipe();
    return exitOf(status);
}

ChildProcess::Exit ChildProcess::terminate(std::chrono::milliseconds grace) {
    if (!running()) {
        return {};
    }
    ::kill(pid_, SIGTERM);
    return wait(grace);
}

// The running() check matters beyond the early return: signalling pid -1 would reach every process
// the user may signal. The wait has no deadline because SIGKILL cannot be caught or ignored.
ChildProcess::Exit ChildProcess::kill() {
    if (!running()) {
        return {};
    }
    ::kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    closePipe();
    return exitOf(status);
}

void ChildProcess::closePipe() {
    if (out_ >= 0) {
        close(out_);
        out_ = -1;
    }
}

} // namespace velmira::test
