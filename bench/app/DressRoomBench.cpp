// The cost of building the dress room scene and of putting one item on its character, each with the frame
// that shows the change, against an empty frame; all measured in one run on the headless backend at
// 800x1280 and given as ratios of medians.
#include "BenchGame.h"
#include "dressroom/DressRoom.h"
#include "dressroom/ItemThumbClipClass.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "shell/Main.h"
#include "toolkit/UserEvent.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes a copy, so the caller's samples keep their order. The list must not be empty; with an even
// count this is the upper of the two middle values, the 12th of 22.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    // An argument that isn't a number reads as 0 and so gives 3 rounds.
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 21;
    BenchGame game(800, 1280);
    if (!game.start("bench_dressroom"))
        return 1;
    velmira::HeadlessBackend& backend = game.backend;
    velmira::Stage& stage = backend.stage();

    auto emptyStage = std::make_shared<velmira::Stage>(800, 1280);
    std::vector<double> empty, build, apply;
    double firstBuild = 0;
    // One pass more than rounds: pass 0 pays for the rasterising and is kept apart as firstBuild.
    // By default that leaves 21 builds, 22 empty frames and 22 * 14 = 308 applied items.
    for (int r = 0; r <= rounds; ++r) {
        auto start = Clock::now();
        // Forces a full redraw, as before the other timed frames, so that the ratios compare whole
        // frames.
        backend.renderer().invalidate();
        backend.renderer().render(*emptyStage);
        empty.push_back(msSince(start));

        start = Clock::now();
        auto room = velmira::Father::create<velmira::DressRoom>();
        stage.addChild(room);
        backend.renderer().invalidate();
        backend.renderNow();
        (r == 0 ? firstBuild : build.emplace_back()) = msSince(start);

        for (int item = 1; item <= 14; ++item) {
            start = Clock::now();
            // The event bubbles up from the item list while the room is on the stage, and dispatch
            // ends before send() returns, so its handling falls within the timed span.
            velmira::UserEvent::send(*room->item_List_Sprite, "CHANGE_CHAR_ITEM_CONTENTSP",
                                     {{"index", static_cast<long long>(item)}, {"type", "HAIR"}});
            backend.renderer().invalidate();
            backend.renderNow();
            apply.push_back(msSince(start));
        }
        // Outside the timed spans. Without it the rooms would pile up on the stage and each later
        // pass would draw more than the one before.
        stage.removeChild(room.get());
    }
    const double emptyMs = median(empty);
    std::printf("dress room at 800x1280 on the software renderer, medians of %d rounds:\n", rounds);
    std::printf("  empty frame                 %8.3f ms\n", emptyMs);
    std::printf("  first build (rasterising)   %8.3f ms   (/ empty %.1f)\n", firstBuild,
                firstBuild / emptyMs);
    std::printf("  build from the cache        %8.3f ms   (/ empty %.1f)\n", median(build),
                median(build) / emptyMs);
    std::printf("  apply an item and draw      %8.3f ms   (/ empty %.1f)\n", median(apply),
                median(apply) / emptyMs);
    return 0;
}
