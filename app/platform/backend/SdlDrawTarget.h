#pragma once

#include "platform/render/DrawTarget.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace velmira {

/// An SDL renderer as the renderer's draw target: the software renderer on an offscreen surface or a
/// window's renderer. A window's software renderer shows only the regions a frame drew; a window whose
/// renderer does not keep its picture between frames (a GPU's swap chain) is drawn into a texture of the
/// output's size that each frame shows whole.
class SdlDrawTarget : public DrawTarget {
public:
    explicit SdlDrawTarget(SDL_Renderer* renderer, SDL_Window* window = nullptr);
    ~SdlDrawTarget() override;
    SdlDrawTarget(const SdlDrawTarget&) = delete;
    SdlDrawTarget& operator=(const SdlDrawTarget&) = delete;

    int width() const override;
    int height() const override;
    bool beginFrame() override;
    std::unique_ptr<Texture> makeTexture(const Image& image) override;
    void setClip(const PixelRect& clip) override;
    void fill(const PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha) override;
    void copy(const Texture& texture, const PixelRect& dst, std::uint8_t alpha, bool flipX,
              bool flipY) override;
    void present(const std::vector<PixelRect>& regions) override;

protected:
    SDL_Renderer* sdl() const { return renderer_; }

private:
    SDL_Renderer* renderer_;
    SDL_Window* softwareWindow_ = nullptr; // the window a software renderer draws into, shown by regions
    SDL_Texture* frame_ = nullptr;         // the kept picture, when the output itself does not keep it
    bool useFrameTexture_ = false;
    bool pictureKept_ = false;
};

} // namespace velmira
