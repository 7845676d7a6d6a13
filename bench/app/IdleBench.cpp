// The home scene left alone for 10 s at 30 frames a second, as the game draws it (only what changes),
// against the same 10 s drawn whole every frame and against the dress room left alone: pixels written and
// CPU time, all in one run on the headless backend's software renderer.
#include "BenchGame.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "shell/Main.h"
#include "toolkit/Father.h"
#include "toolkit/UserEvent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

constexpr int kFrames = 300; // 10 s at 30 frames a second

double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Run {
    double cpu = 0;
    long long pixels = 0;
    long long fullPixels = 0;
    int framesDrawn = 0;
};

// Ten seconds of frames: the clock moves one frame, the renderer draws what changed (or all of it).
Run idle(velmira::HeadlessBackend& backend, bool wholeFrames) {
    velmira::Renderer& renderer = backend.renderer();
    Run run;
    double start = cpuMs();
    for (int f = 0; f < kFrames; ++f) {
        backend.advance(1000.0 / 30);
        if (wholeFrames)
            renderer.invalidate();
        if (renderer.renderIfChanged(backend.stage())) {
            ++run.framesDrawn;
            run.pixels += renderer.lastPixelCount();
        }
        run.fullPixels += renderer.fullFramePixelCount();
    }
    run.cpu = cpuMs() - start;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    BenchGame game(800, 1280);
    if (!game.start("bench_idle"))
        return 1;
    velmira::HeadlessBackend& backend = game.backend;
    const std::shared_ptr<velmira::Main>& main = game.main;
    backend.renderNow();

    Run home, homeWhole, dress;
    auto add = [](Run& sum, const Run& r) {
        sum.cpu += r.cpu;
        sum.pixels += r.pixels;
        sum.fullPixels += r.fullPixels;
        sum.framesDrawn += r.framesDrawn;
    };
    for (int r = 0; r < rounds; ++r) {
        velmira::UserEvent::send(*main->contentSP, "CHANGE_MAINSP_CONTENTSP", {{"scene", "INDEX"}});
        idle(backend, false); // the first pass rasterises; the rounds measure what follows
        add(home, idle(backend, false));
        add(homeWhole, idle(backend, true));
        velmira::UserEvent::send(*main->contentSP, "CHANGE_MAINSP_CONTENTSP", {{"scene", "DRESS_ROOM"}});
        idle(backend, false);
        add(dress, idle(backend, false));
    }
    const double seconds = rounds * kFrames / 30.0;
    std::printf("idle for %d x 10 s at 30 frames a second, 800x1280, software renderer:\n", rounds);
    std::printf("  home, changes only     %6.1f Mpixel/s  %4d frames drawn  %7.1f ms CPU\n",
                home.pixels / seconds / 1e6, home.framesDrawn, home.cpu);
    std::printf("  home, whole frames     %6.1f Mpixel/s  %4d frames drawn  %7.1f ms CPU\n",
                homeWhole.pixels / seconds / 1e6, homeWhole.framesDrawn, homeWhole.cpu);
    std::printf("  dress room             %6.1f Mpixel/s  %4d frames drawn  %7.1f ms CPU\n",
                dress.pixels / seconds / 1e6, dress.framesDrawn, dress.cpu);
    std::printf("  pixels: changes only / whole frames at 30 fps  %.3f   (goal <= 0.10)\n",
                static_cast<double>(home.pixels) / static_cast<double>(home.fullPixels));
    std::printf("  CPU: home changes only / whole frames          %.3f\n", home.cpu / homeWhole.cpu);
    std::printf("  CPU: home changes only / dress room idle       %.1f   (dress room %.2f ms CPU a second)\n",
                home.cpu / std::max(dress.cpu, 1e-3), dress.cpu / seconds);
    return 0;
}
