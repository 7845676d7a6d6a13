#pragma once

#include "platform/backend/SdlDrawTarget.h"

#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace velmira {

/// The software renderer of a WebDrawTarget, on a surface of its own rather than on the window: a window's
/// renderer would map touches and clicks onto its own output, which is not what the page shows.
struct OwnSoftwareRenderer {
    OwnSoftwareRenderer();
    ~OwnSoftwareRenderer();
    OwnSoftwareRenderer(const OwnSoftwareRenderer&) = delete;
    OwnSoftwareRenderer& operator=(const OwnSoftwareRenderer&) = delete;

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
};

/// The page's canvas as a draw target, in the canvas's own pixels: the software renderer draws into a
/// picture of the canvas's backing size (its CSS size times the device's pixel ratio) that stays from
/// frame to frame, and a frame puts only the regions it drew onto the canvas.
class WebDrawTarget : private OwnSoftwareRenderer, public SdlDrawTarget {
public:
    WebDrawTarget();
    ~WebDrawTarget() override;

    bool ready() const { return renderer != nullptr; }

    /// Follows the canvas's backing size; true when it changed (the view must follow).
    bool followCanvas();

    int width() const override { return width_; }
    int height() const override { return height_; }
    bool beginFrame() override;
    void present(const std::vector<PixelRect>& regions) override;

private:
    SDL_Texture* picture_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    bool pictureKept_ = false;
    std::vector<std::uint8_t> rgba_;
};

} // namespace velmira
