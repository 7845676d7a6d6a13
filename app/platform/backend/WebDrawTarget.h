#pragma once

#include "platform/backend/SdlDrawTarget.h"

#include <cstdint>
#include <vector>

struct SDL_Texture;

namespace velmira {

/// The page's canvas as a draw target, in the canvas's own pixels: the software renderer draws into a
/// picture of the canvas's backing size (its CSS size times the device's pixel ratio) that stays from
/// frame to frame, and a frame puts only the regions it drew onto the canvas.
class WebDrawTarget : public SdlDrawTarget {
public:
    /// renderer: a software renderer (on any surface; the picture is a texture of its own).
    explicit WebDrawTarget(SDL_Renderer* renderer);
    ~WebDrawTarget() override;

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
