/*
 * Draws frames through an SDL renderer, either straight to its output or into a texture of the
 * same size. A frame runs from beginFrame, which tells whether the last picture is still there,
 * through setClip, fill and copy, to present. The constructor chooses the path from the renderer's
 * abilities, and beginFrame falls back to direct drawing if the texture can't be made. The
 * renderer is borrowed and must outlive this object.
 */
#include "platform/backend/SdlDrawTarget.h"

#include <SDL.h>

#include <utility>
#include <vector>

namespace velmira {

namespace {

// Owns its SDL texture, so copying is forbidden: two owners would destroy it twice.
class SdlTexture : public Texture {
public:
    explicit SdlTexture(SDL_Texture* texture) : texture_(texture) {}
    ~SdlTexture() override { SDL_DestroyTexture(texture_); }
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;
    SDL_Texture* get() const { return texture_; }

private:
    SDL_Texture* texture_;
};

SDL_Rect sdlRect(const PixelRect& r) {
    return SDL_Rect{r.x, r.y, r.w, r.h};
}

} // namespace

// softwareWindow_ stays null for an offscreen surface, which sends present down the ordinary
// SDL_RenderPresent path.
SdlDrawTarget::SdlDrawTarget(SDL_Renderer* renderer, SDL_Window* window) : renderer_(renderer) {
    SDL_RendererInfo info;
    bool software = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    if (software && window)
        softwareWindow_ = window;
    // The software renderer draws into a surface that stays; a GPU's back buffer is undefined after a swap.
    useFrameTexture_ = !software && SDL_RenderTargetSupported(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlDrawTarget::~SdlDrawTarget() {
    if (frame_) {
        // frame_ may still be the current target, so the renderer is pointed back at its output
        // before the texture goes.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_DestroyTexture(frame_);
    }
}

int SdlDrawTarget::width() const {
    int w = 0;
    SDL_GetRendererOutputSize(renderer_, &w, nullptr);
    return w;
}

int SdlDrawTarget::height() const {
    int h = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &h);
    return h;
}

// False means nothing of the last picture can be relied on. std::exchange returns the old flag and
// sets it, so the first call gives false and later ones true, until a new frame texture clears it.
bool SdlDrawTarget::beginFrame() {
    if (!useFrameTexture_)
        return std::exchange(pictureKept_, true);
    // With a texture as target SDL reports that texture's size, so the output must be the target
    // before its size is asked for.
    SDL_SetRenderTarget(renderer_, nullptr);
    int outW = 0, outH = 0, frameW = -1, frameH = -1;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    if (frame_)
        SDL_QueryTexture(frame_, nullptr, nullptr, &frameW, &frameH);
    // The starting -1 never matches a real size, so a missing texture is created here as well as
    // one left over from another output size.
    if (frameW != outW || frameH != outH) {
        if (frame_)
            SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, outW, outH);
        pictureKept_ = false;
    }
    if (!frame_) {
        useFrameTexture_ = false;
        return false;
    }
    SDL_SetRenderTarget(renderer_, frame_);
    return std::exchange(pictureKept_, true);
}

std::unique_ptr<Texture> SdlDrawTarget::makeTexture(const Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                             image.width, image.height);
    if (!texture)
        return nullptr;
    // The pitch is in bytes: four to a pixel, with no padding between rows.
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), image.width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlTexture>(texture);
}

void SdlDrawTarget::setClip(const PixelRect& clip) {
    SDL_Rect r = sdlRect(clip);
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlDrawTarget::fill(const PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha) {
    // The casts keep the low eight bits: 0x336699 gives red 0x33, green 0x66 and blue 0x99.
    SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), alpha);
    SDL_Rect r = sdlRect(rect);
    SDL_RenderFillRect(renderer_, &r);
}

void SdlDrawTarget::copy(const Texture& texture, const PixelRect& dst, std::uint8_t alpha, bool flipX,
                         bool flipY) {
    // The cast is unchecked, so the texture must come from makeTexture. Alpha stays set on an SDL
    // texture, hence it is set anew for each copy.
    SDL_Texture* t = static_cast<const SdlTexture&>(texture).get();
    SDL_SetTextureAlphaMod(t, alpha);
    SDL_Rect r = sdlRect(dst);
    int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    if (flip)
        SDL_RenderCopyEx(renderer_, t, nullptr, &r, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopy(renderer_, t, nullptr, &r);
}

void SdlDrawTarget::present(const std::vector<PixelRect>& regions) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    // The software renderer draws into the window's surface; its present would send the whole of it.
    if (softwareWindow_ && SDL_RenderFlush(renderer_) == 0) {
        std::vector<SDL_Rect> rects;
        for (const PixelRect& r : regions)
            rects.push_back(sdlRect(r));
        if (SDL_UpdateWindowSurfaceRects(softwareWindow_, rects.data(), static_cast<int>(rects.size())) == 0)
            return;
    }
    if (frame_ && useFrameTexture_) {
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

} // namespace velmira
