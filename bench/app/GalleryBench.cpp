// A gallery page of eight dressed cells with its detail view, at 800x1280 on the software renderer:
// - one frame through the display tree and the renderer against the same copies of the same textures
//   replayed straight onto the SDL draw target (target <= 1.25);
// - a page change (eight new characters and a new detail character, art cache warm) with the frame that
//   shows it, against one frame of the same scene; it should cost no more than a frame at 30 fps.
// Every frame here is a full redraw.
// Both sides run interleaved in one process; the figures are ratios of medians.
#include "BenchGame.h"
#include "character/CharClass.h"
#include "galleries/GalleryScene.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/SdlDrawTarget.h"
#include "platform/backend/SdlRasteriser.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"
#include "shell/Main.h"
#include "shell/UserLoginStateClass.h"
#include "state/CONFIG.h"
#include "toolkit/UserEvent.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 800;
constexpr int kHeight = 1280;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Passes every draw on to the SDL target and keeps the last frame's draws, so that they can be replayed.
class RecordingTarget : public velmira::DrawTarget {
public:
    struct Draw {
        const velmira::Texture* texture; // nullptr for a fill
        velmira::PixelRect rect;
        velmira::PixelRect clip;
        std::uint32_t rgb;
        std::uint8_t alpha;
        bool flipX, flipY;
    };

    explicit RecordingTarget(velmira::SdlDrawTarget& sdl) : sdl_(sdl) {}

    int width() const override { return sdl_.width(); }
    int height() const override { return sdl_.height(); }
    bool beginFrame() override {
        draws.clear();
        return sdl_.beginFrame();
    }
    std::unique_ptr<velmira::Texture> makeTexture(const velmira::Image& image) override {
        return sdl_.makeTexture(image);
    }
    void setClip(const velmira::PixelRect& clip) override {
        clip_ = clip;
        sdl_.setClip(clip);
    }
    void fill(const velmira::PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha) override {
        draws.push_back({nullptr, rect, clip_, rgb, alpha, false, false});
        sdl_.fill(rect, rgb, alpha);
    }
    void copy(const velmira::Texture& texture, const velmira::PixelRect& dst, std::uint8_t alpha, bool flipX,
              bool flipY) override {
        draws.push_back({&texture, dst, clip_, 0, alpha, flipX, flipY});
        sdl_.copy(texture, dst, alpha, flipX, flipY);
    }
    void present(const std::vector<velmira::PixelRect>& regions) override {
        regions_ = regions;
        sdl_.present(regions);
    }

    // The recorded frame again, without the display tree: only the draws.
    void replay() {
        sdl_.beginFrame();
        for (const Draw& d : draws) {
            sdl_.setClip(d.clip);
            if (d.texture) {
                sdl_.copy(*d.texture, d.rect, d.alpha, d.flipX, d.flipY);
            } else {
                sdl_.fill(d.rect, d.rgb, d.alpha);
            }
        }
        sdl_.present(regions_);
    }

    std::vector<Draw> draws;

private:
    velmira::SdlDrawTarget& sdl_;
    velmira::PixelRect clip_;
    std::vector<velmira::PixelRect> regions_;
};

// A first block of 100 looks, each dressed differently.
velmira::LookList hundredLooks() {
    velmira::LookList block;
    for (int n = 0; n < 100; ++n) {
        velmira::LookRecord look;
        look.dbNo = n;
        look.memberID = "bench";
        look.fashionShowBool = n % 2;
        look.velmiraName = "Sorvane";
        look.velmiraPoint = n % 11;
        look.velmiraOpinionCount = n % 3;
        look.mobile = 1;
        auto item = [n](int slot) { return std::to_string((n * (2 * slot + 3) + 5 * slot) % 14 + 1); };
        look.upArea = {item(0), item(1), n % 2 ? item(2) : "0", n % 3 ? "0" : item(3)};
        look.downArea = {item(4), item(5), item(6)};
        look.etcArea = {n % 4 ? "0" : item(7), item(8), "0", n % 5 ? "0" : item(10), item(11)};
        block.listObjArr.push_back(look);
    }
    block.listTotal = 100;
    return block;
}

void tapAt(velmira::Stage& stage, velmira::DisplayObject& object) {
    const velmira::Rect box = object.bounds(nullptr);
    stage.pointerDown(box.x + box.width / 2, box.y + box.height / 2);
    stage.pointerUp(box.x + box.width / 2, box.y + box.height / 2);
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    BenchGame game(kWidth, kHeight);
    if (!game.start("bench_gallery"))
        return 1;
    velmira::HeadlessBackend& backend = game.backend;
    const std::shared_ptr<velmira::Main>& main = game.main;
    velmira::Stage& stage = backend.stage();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    velmira::SdlDrawTarget sdlTarget(sdl);
    RecordingTarget target(sdlTarget);
    velmira::SdlRasteriser rasteriser;
    velmira::Renderer renderer(target, rasteriser, backend.library());

    velmira::CONFIG::USER_ID = "bench";
    velmira::CONFIG::DRESS_TEMP_OBJ = hundredLooks();
    velmira::UserEvent::send(*main->logInStateSp, "CHANGE_MAINSP_CONTENTSP", {{"scene", "MY_ROOM"}});
    auto* gallery = dynamic_cast<velmira::GalleryScene*>(main->contentSP.get());
    if (!gallery || gallery->listArr.size() != 8) {
        std::fprintf(stderr, "bench_gallery: the my room did not open on a full page\n");
        return 1;
    }
    velmira::DisplayObject* next = gallery->listView()->getChildByName("controlMC");
    auto arrow = [&](const char* name) {
        return dynamic_cast<velmira::Container*>(next)->getChildByName(name);
    };
    // Warm the art cache: every page once, both ways.
    // Every frame draws the whole picture, not only what changed.
    auto drawFrame = [&] {
        renderer.invalidate();
        renderer.render(stage);
    };
    auto page = [&](bool forward) {
        tapAt(stage, *arrow(forward ? "next_bt" : "prev_bt"));
        drawFrame();
    };
    drawFrame();
    for (int p = 0; p < 12; ++p)
        page(true);
    for (int p = 0; p < 12; ++p)
        page(false);

    const int framesPerRound = 10;
    std::vector<double> ours, plain, change, detailOurs, detailPlain;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int f = 0; f < framesPerRound; ++f)
            drawFrame();
        ours.push_back(msSince(start) / framesPerRound);
        start = Clock::now();
        for (int f = 0; f < framesPerRound; ++f)
            target.replay();
        plain.push_back(msSince(start) / framesPerRound);

        // Forward through the first pages and back, each change drawn.
        start = Clock::now();
        for (int p = 0; p < 6; ++p)
            page(true);
        for (int p = 0; p < 6; ++p)
            page(false);
        change.push_back(msSince(start) / 12);

        gallery->showDetail(true);
        start = Clock::now();
        for (int f = 0; f < framesPerRound; ++f)
            drawFrame();
        detailOurs.push_back(msSince(start) / framesPerRound);
        start = Clock::now();
        for (int f = 0; f < framesPerRound; ++f)
            target.replay();
        detailPlain.push_back(msSince(start) / framesPerRound);
        gallery->showDetail(false);
        drawFrame();
    }
    const double frame = median(ours);
    std::printf(
        "gallery page of 8 dressed cells with its detail view, 800x1280, software renderer, medians of %d "
        "rounds:\n",
        rounds);
    std::printf("  list page: display tree + renderer  %8.3f ms\n", frame);
    std::printf("  list page: same copies replayed     %8.3f ms   (%zu draws)\n", median(plain),
                target.draws.size());
    std::printf("  ratio                               %8.3f   (target <= 1.25)\n", frame / median(plain));
    std::printf("  detail shown: tree + renderer       %8.3f ms\n", median(detailOurs));
    std::printf("  detail shown: copies replayed       %8.3f ms\n", median(detailPlain));
    std::printf("  ratio                               %8.3f   (target <= 1.25)\n",
                median(detailOurs) / median(detailPlain));
    std::printf(
        "  page change with its frame          %8.3f ms   (/ frame %.2f; a frame at 30 fps is 33.3 ms)\n",
        median(change), median(change) / frame);
    main->removeChildren();
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return 0;
}
