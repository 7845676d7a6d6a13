// The cost of one frame of a heavy scene (160 drawn layers with alpha, 800x1280, software renderer)
// through the display tree and the renderer, against a plain SDL loop that copies the same cached
// textures to the same places; and the first build of the scene (rasterising) against a rebuild from
// the cache. Both sides run interleaved in one process and the figures are ratios of medians.
#include "platform/art/Library.h"
#include "platform/backend/SdlDrawTarget.h"
#include "platform/backend/SdlRasteriser.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 800;
constexpr int kHeight = 1280;
// Counts the background too: one backdrop and 159 drawings.
constexpr int kLayers = 160;

// A drawing and the size at which the plain loop rasterises it; the size also limits where it may
// be placed.
struct Drawn {
    const char* svg;
    int w, h;
};
const Drawn kDrawings[] = {{"demo/button_up.svg", 320, 100},
                           {"demo/button_down.svg", 320, 100},
                           {"demo/textbox.svg", 520, 96},
                           {"demo/star_1.svg", 160, 160},
                           {"demo/star_3.svg", 160, 160}};

// One layer of the scene; a null drawing stands for the full-size background.
struct Placed {
    const Drawn* drawing;
    int x, y;
    double alpha;
};

// Uses fixed arithmetic instead of random numbers, so every run draws the same scene and both
// sides get the same places.
std::vector<Placed> heavyLayout() {
    std::vector<Placed> out;
    out.push_back({nullptr, 0, 0, 1});
    for (int i = 1; i < kLayers; ++i) {
        const Drawn& d = kDrawings[i % 5];
        // The modulo keeps each drawing wholly inside the picture, and alpha runs from 0.35 to
        // 0.944. For i = 1, a 320x100 button, x = 97 % 480 = 97, y = 61 % 1180 = 61 and alpha =
        // 0.35 + 0.6 * 0.37 = 0.572.
        out.push_back({&d, (i * 97) % (kWidth - d.w), (i * 61) % (kHeight - d.h),
                       0.35 + 0.6 * ((i * 37) % 100) / 100.0});
    }
    return out;
}

// Writes the layout as a one-frame symbol for the library, with the layers in layout order so that
// both sides stack them alike. Entry 0 has no drawing to name, so the background is written first
// and the loop starts at 1.
std::string manifest(const std::vector<Placed>& layout) {
    std::string layers = R"({ "svg": "demo/bg.svg", "x": 0, "y": 0 })";
    for (size_t i = 1; i < layout.size(); ++i) {
        const Placed& p = layout[i];
        layers += ", { \"svg\": \"" + std::string(p.drawing->svg) + "\", \"x\": " + std::to_string(p.x) +
                  ", \"y\": " + std::to_string(p.y) + ", \"alpha\": " + std::to_string(p.alpha) + " }";
    }
    return R"({ "symbols": { "Bench_Heavy": { "frames": [ { "layers": [ )" + layers + " ] } ] } } }";
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The plain loop's own texture of a drawing, rasterised as the game would at that size.
SDL_Texture* plainTexture(SDL_Renderer* sdl, const std::string& path, int w, int h) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string svg = text.str();
    // The stream reads svg in place without copying it, so the string has to live until the
    // surface is made. A file that cannot be read leaves the text empty and ends in the null
    // return below.
    SDL_Surface* surface =
        IMG_LoadSizedSVG_RW(SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size())), w, h);
    if (!surface)
        return nullptr;
    // The texture takes its own copy of the pixels, so the surface can be freed at once.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl, surface);
    SDL_FreeSurface(surface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

// Takes a copy, so the caller's samples keep their order; v must not be empty.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same picture without our tree: clear, the stage's backdrop, then one copy per layer.
void plainFrame(SDL_Renderer* sdl, const std::vector<SDL_Texture*>& textures,
                const std::vector<Placed>& layout) {
    SDL_SetRenderDrawColor(sdl, 0x2A, 0x1A, 0x26, 255);
    SDL_RenderClear(sdl);
    SDL_Rect picture{0, 0, kWidth, kHeight};
    SDL_SetRenderDrawColor(sdl, 0xFF, 0xF8, 0xE1, 255);
    SDL_RenderFillRect(sdl, &picture);
    SDL_RenderSetClipRect(sdl, &picture);
    // textures and layout run in parallel: entry i of one belongs to entry i of the other.
    for (size_t i = 0; i < layout.size(); ++i) {
        int w = layout[i].drawing ? layout[i].drawing->w : kWidth;
        int h = layout[i].drawing ? layout[i].drawing->h : kHeight;
        SDL_Rect dst{layout[i].x, layout[i].y, w, h};
        // The modulation stays on a texture until it is set again, so it is set before each copy.
        // An alpha of 0.572 becomes 145.86 and rounds to 146.
        SDL_SetTextureAlphaMod(textures[i], static_cast<Uint8>(std::lround(layout[i].alpha * 255)));
        SDL_RenderCopy(sdl, textures[i], nullptr, &dst);
    }
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_RenderPresent(sdl);
}

} // namespace

int main(int argc, char** argv) {
    int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 15;
    const char* assets = std::getenv("VELMIRA_ASSETS");
    std::string dir = assets ? assets : VELMIRA_ASSET_DIR;
    velmira::Library library(dir + "/art", dir + "/fonts");
    std::vector<Placed> layout = heavyLayout();
    std::string error;
    // validate runs only when the manifest has loaded, so error holds the message of the step that
    // failed.
    if (!library.loadManifest("bench.json", manifest(layout), error) || !library.validate(error)) {
        std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
        return 1;
    }
    // Both sides draw into this one surface in memory through the same SDL renderer, so the
    // difference between them is not the target's.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    auto stage = std::make_shared<velmira::Stage>(kWidth, kHeight);
    velmira::SdlDrawTarget target(sdl);
    velmira::SdlRasteriser rasteriser;
    velmira::Renderer renderer(target, rasteriser, library);

    std::vector<double> firstBuild, rebuild;
    // A third of the rounds but at least 3: the default 15 gives 5.
    for (int r = 0; r < std::max(3, rounds / 3); ++r) {
        // An empty cache forces the first timing to rasterise every drawing. The second timing
        // leaves the cache filled, so it measures only making the tree and drawing from ready
        // textures.
        renderer.cache().clear();
        auto start = Clock::now();
        stage->removeChildren();
        stage->addChild(library.make("Bench_Heavy"));
        renderer.invalidate();
        renderer.render(*stage);
        firstBuild.push_back(msSince(start));
        start = Clock::now();
        stage->removeChildren();
        stage->addChild(library.make("Bench_Heavy"));
        renderer.invalidate();
        renderer.render(*stage);
        rebuild.push_back(msSince(start));
    }

    // Made once and before any timing, so the plain loop pays for copies only, as the renderer
    // does once its cache is full.
    std::vector<SDL_Texture*> textures;
    for (const Placed& p : layout) {
        std::string svg = p.drawing ? p.drawing->svg : "demo/bg.svg";
        SDL_Texture* texture = plainTexture(sdl, library.svgPath(svg), p.drawing ? p.drawing->w : kWidth,
                                            p.drawing ? p.drawing->h : kHeight);
        if (!texture) {
            std::fprintf(stderr, "bench_frame: %s does not rasterise\n", svg.c_str());
            return 1;
        }
        textures.push_back(texture);
    }

    const int framesPerRound = 10;
    std::vector<double> ours, plain;
    // Each round times both sides back to back, so a slow spell of the machine touches both. A
    // sample is the mean of 10 frames, which evens out the noise of a single short frame.
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int f = 0; f < framesPerRound; ++f) {
            // The scene never changes here; without this call renderIfChanged would have no reason
            // to draw and the loop would time idle frames.
            renderer.invalidate();
            renderer.renderIfChanged(*stage);
        }
        ours.push_back(msSince(start) / framesPerRound);
        start = Clock::now();
        for (int f = 0; f < framesPerRound; ++f)
            plainFrame(sdl, textures, layout);
        plain.push_back(msSince(start) / framesPerRound);
    }
    std::vector<double> empty;
    auto emptyStage = std::make_shared<velmira::Stage>(kWidth, kHeight);
    // The same renderer with nothing on the stage gives the fixed cost of a frame, the base for
    // the heavy / empty figure.
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        for (int f = 0; f < framesPerRound; ++f) {
            renderer.invalidate();
            renderer.render(*emptyStage);
        }
        empty.push_back(msSince(start) / framesPerRound);
    }
    auto idleStart = Clock::now();
    // No invalidate in this loop: it counts how many of 1000 calls on an unchanged scene still
    // draw, and the time divided by 1000 is the cost of one such call.
    int idleDrawn = 0;
    for (int f = 0; f < 1000; ++f)
        idleDrawn += renderer.renderIfChanged(*stage) ? 1 : 0;
    double idleMs = msSince(idleStart) / 1000;

    std::printf("heavy frame (%d layers with alpha, %dx%d, software renderer), medians of %d rounds:\n",
                kLayers, kWidth, kHeight, rounds);
    std::printf("  display tree + renderer  %8.3f ms\n", median(ours));
    std::printf("  plain SDL copies         %8.3f ms\n", median(plain));
    // Above 1 the tree is slower than the plain copies. The target is only printed; missing it
    // does not change the exit code.
    std::printf("  ratio                    %8.3f   (target <= 1.25)\n", median(ours) / median(plain));
    std::printf("  empty frame              %8.3f ms   (heavy / empty %.1f)\n", median(empty),
                median(ours) / median(empty));
    std::printf("first build of the scene (rasterising) against a rebuild from the cache:\n");
    std::printf("  first build              %8.3f ms\n", median(firstBuild));
    std::printf("  rebuild from cache       %8.3f ms\n", median(rebuild));
    std::printf("  ratio                    %8.1f\n", median(firstBuild) / median(rebuild));
    std::printf("idle: %d of 1000 unchanged frames drawn, %.4f ms each\n", idleDrawn, idleMs);
    stage->removeChildren();
    for (SDL_Texture* texture : textures)
        SDL_DestroyTexture(texture);
    return 0;
}
