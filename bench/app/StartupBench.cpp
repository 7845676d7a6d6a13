// Cold start to the first frame on screen: the game (SDL backend, home scene) against a minimal SDL2
// program that opens a window and presents one frame, alternating in one run, and the peak memory of
// each. Without a display it runs both on an Xvfb server of its own.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

struct Start {
    double ms = -1; // to the "first frame" line; -1 when it never came
    long peakKb = 0;
};

// Runs the program until it ends; the time is taken when it says its first frame is on screen.
Start run(const std::vector<std::string>& command) {
    int out[2];
    if (pipe(out) != 0)
        return {};
    auto begin = SteadyClock::now();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (const std::string& arg : command)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    Start start;
    std::string seen;
    char buffer[256];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0) {
        seen.append(buffer, static_cast<std::size_t>(got));
        if (start.ms < 0 && seen.find("first frame\n") != std::string::npos)
            start.ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - begin).count();
    }
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    start.peakKb = usage.ru_maxrss;
    return start;
}

// An X server for the run when there is no display; its pid, or 0.
pid_t startXvfb() {
    const char* display = std::getenv("DISPLAY");
    if (display && *display)
        return 0;
    for (int number = 90 + getpid() % 50; number < 200; ++number) {
        std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
        struct stat st {};
        if (stat(socket.c_str(), &st) == 0)
            continue;
        std::string name = ":" + std::to_string(number);
        pid_t pid = fork();
        if (pid == 0) {
            int null = open("/dev/null", O_WRONLY);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                   static_cast<char*>(nullptr));
            _exit(127);
        }
        for (int i = 0; i < 100 && stat(socket.c_str(), &st) != 0; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        if (stat(socket.c_str(), &st) == 0) {
            setenv("DISPLAY", name.c_str(), 1);
            return pid;
        }
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return -1;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
    pid_t xvfb = startXvfb();
    if (xvfb < 0) {
        std::fprintf(stderr, "bench_startup: no display and no Xvfb (scripts/install-deps.sh installs it)\n");
        return 1;
    }
    std::vector<double> game, minimal, software;
    long gamePeak = 0, minimalPeak = 0, softwarePeak = 0;
    run({VELMIRA_GAME_BINARY, "--first-frame"}); // warms the file cache for every side alike
    run({VELMIRA_MINIMAL_BINARY});
    run({VELMIRA_MINIMAL_BINARY, "--software"});
    for (int r = 0; r < rounds; ++r) {
        Start g = run({VELMIRA_GAME_BINARY, "--first-frame"});
        Start m = run({VELMIRA_MINIMAL_BINARY});
        Start s = run({VELMIRA_MINIMAL_BINARY, "--software"});
        if (g.ms < 0 || m.ms < 0 || s.ms < 0) {
            std::fprintf(stderr, "bench_startup: a program ended without showing a frame\n");
            return 1;
        }
        game.push_back(g.ms);
        minimal.push_back(m.ms);
        software.push_back(s.ms);
        gamePeak = std::max(gamePeak, g.peakKb);
        minimalPeak = std::max(minimalPeak, m.peakKb);
        softwarePeak = std::max(softwarePeak, s.peakKb);
    }
    if (xvfb > 0) {
        kill(xvfb, SIGTERM);
        waitpid(xvfb, nullptr, 0);
    }
    std::printf("cold start to the first frame on screen (%s), medians of %d runs each, alternating:\n",
                xvfb > 0 ? "Xvfb" : "the display", rounds);
    std::printf("  game, home scene                 %8.1f ms   peak %7.1f MB\n", median(game),
                gamePeak / 1024.0);
    std::printf("  minimal SDL2, SDL's renderer     %8.1f ms   peak %7.1f MB\n", median(minimal),
                minimalPeak / 1024.0);
    std::printf("  minimal SDL2, software renderer  %8.1f ms   peak %7.1f MB\n", median(software),
                softwarePeak / 1024.0);
    std::printf("  time: game / minimal             %8.2f   (goal <= 2.5)\n", median(game) / median(minimal));
    std::printf("  time: game / minimal software    %8.2f\n", median(game) / median(software));
    std::printf("  peak memory: game / minimal      %8.2f\n", static_cast<double>(gamePeak) / minimalPeak);
    std::printf("  peak memory: game / minimal sw   %8.2f\n", static_cast<double>(gamePeak) / softwarePeak);
    return 0;
}
