#pragma once

#include "platform/backend/BackendBase.h"

struct SDL_Surface;

namespace velmira {

/// The game without a display: the software renderer draws into an offscreen RGB888 surface, time is
/// virtual and moves only when asked, audio goes to SDL's dummy driver.
class HeadlessBackend : public BackendBase {
public:
    explicit HeadlessBackend(const LaunchOptions& options);
    ~HeadlessBackend() override;

    bool start(std::string& error);

    /// Moves virtual time on; finished HTTP requests report before and after.
    void advance(double ms);
    /// Reports finished HTTP requests; never waits.
    void pump();
    /// Waits in real time until no request is in flight or maxMs passed; true when none is left.
    bool idle(int maxMs);
    /// Draws the stage as a player would see it now.
    void renderNow();
    bool savePng(const std::string& path, std::string& error);
    SDL_Surface* surface() const { return surface_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
};

} // namespace velmira
