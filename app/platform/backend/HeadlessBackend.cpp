/*
 * Runs the game on a software renderer that draws into memory, with a clock that moves only
 * through advance(). start() has to succeed first, because it makes the surface and renderer that
 * renderNow() and savePng() draw with. idle() waits in real time for HTTP and leaves the game's
 * clock where it is.
 */
#include "platform/backend/HeadlessBackend.h"

#include "platform/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace velmira {

HeadlessBackend::HeadlessBackend(const LaunchOptions& options) : BackendBase(options) {}

HeadlessBackend::~HeadlessBackend() {
    // Teardown goes from user to used: textures go before the renderer that owns them, and the
    // renderer before the surface it draws into.
    stage().removeChildren();
    destroyMedia();
    if (sdl_)
        SDL_DestroyRenderer(sdl_);
    if (surface_)
        SDL_FreeSurface(surface_);
}

bool HeadlessBackend::start(std::string& error) {
    // The last argument, 0, keeps a driver already set in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!loadArt(error))
        return false;
    surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, options().width, options().height, 32, SDL_PIXELFORMAT_RGB888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) {
        error = std::string("headless: no software renderer: ") + SDL_GetError();
        return false;
    }
    startMedia(sdl_);
    startSound();
    return true;
}

void HeadlessBackend::advance(double ms) {
    // In one step: the clock keeps frame times exact, where slices of a frame would round away a frame.
    pump();
    clock().advance(ms);
    pump();
}

void HeadlessBackend::pump() {
    http().poll();
    reapOpeners();
}

bool HeadlessBackend::idle(int maxMs) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
    pump();
    while (http().inFlight() > 0 && !exitRequested()) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        // Waits come in slices of at most 20 ms, so openers are reaped and an exit request is
        // noticed between them.
        http().wait(static_cast<int>(std::min<long>(left.count(), 20)));
        reapOpeners();
    }
    return true;
}

void HeadlessBackend::renderNow() {
    renderer().render(stage());
}

bool HeadlessBackend::savePng(const std::string& path, std::string& error) {
    renderNow();
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = "cannot write " + path + ": " + IMG_GetError();
        return false;
    }
    return true;
}

} // namespace velmira
