// Full redraws of a dressed dress room on the headless backend's software renderer, in milliseconds a
// frame: the native side of the browser benchmark (bench/web/run.py), which times the same redraws in
// the page.
#include "BenchGame.h"
#include "character/GarmentCategory.h"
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

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(5, std::atoi(argv[1])) : 60;
    BenchGame game(argc > 3 ? std::atoi(argv[2]) : 800, argc > 3 ? std::atoi(argv[3]) : 1280);
    if (!game.start("bench_dressroom_frame"))
        return 1;
    velmira::HeadlessBackend& backend = game.backend;
    auto room = velmira::Father::create<velmira::DressRoom>();
    backend.stage().addChild(room);
    // The five garments the browser benchmark puts on, by tap there.
    const long long items[] = {3, 5, 2, 1, 4};
    for (int category = 0; category < 5; ++category) {
        velmira::UserEvent::send(
            *room->item_List_Sprite, "CHANGE_CHAR_ITEM_CONTENTSP",
            {{"index", items[category]}, {"type", velmira::garmentCategories()[category].changeType}});
    }
    backend.renderNow();
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        backend.renderer().invalidate();
        backend.renderer().renderIfChanged(backend.stage());
    }
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%.3f\n", ms / frames);
    return 0;
}
