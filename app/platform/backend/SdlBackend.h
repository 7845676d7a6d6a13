#pragma once

#include "platform/backend/BackendBase.h"

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace velmira {

/// The game in a window: portrait, the stage's size fixed at start; resizing the window scales the
/// picture uniformly (letterboxed) and never lays the game out anew. The stage is laid out in the
/// window's points and drawn in its pixels, so a HiDPI window is drawn at its full density. Mouse and touch
/// both drive the stage's pointer; Escape and Android's back key are the back key.
class SdlBackend : public BackendBase {
public:
    explicit SdlBackend(const LaunchOptions& options);
    ~SdlBackend() override;

    /// Opens the window. noDisplay is set when there is no display to open it on.
    bool start(std::string& error, bool& noDisplay);
    /// Runs until the game or the player ends it; sleeps while nothing is due.
    void run();

protected:
    /// The loop's start, then one turn of it: input, HTTP, time and a frame if something changed. A turn
    /// waits up to waitMs for input (0: not at all).
    void beginRun();
    void turn(int waitMs);
    int waitTimeout();
    SDL_Window* window() const { return window_; }
    /// What the renderer draws onto, once the window is open: the window's own renderer here. nullptr
    /// when there is none (SDL_GetError says why).
    virtual std::unique_ptr<SdlDrawTarget> makeDrawTarget();
    /// Fits the stage into the output's pixels, which a HiDPI window has more of than points.
    void updateView();
    /// After each frame drawn: the first one is on screen, and the sound may open.
    virtual void afterFrame();

private:
    void handle(const SDL_Event& event);
    void handleWindow(const SDL_Event& event);
    void handleKey(const SDL_Event& event);
    void pointer(int kind, double windowX, double windowY);
    double pixelsPerPoint();
    void followFocus();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::uint64_t lastTick_ = 0;
    std::int64_t finger_ = -1;
};

} // namespace velmira
