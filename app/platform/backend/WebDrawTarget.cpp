/*
 * Draws frames in software into a texture of the canvas's size, then copies the changed regions to
 * the page's 2D canvas. followCanvas only records a new size; the next beginFrame remakes the
 * texture to match, and present reads back from the texture that beginFrame made the render
 * target.
 */
#include "platform/backend/WebDrawTarget.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <utility>

namespace velmira {

namespace {

// clang-format off
EM_JS(void, velmira_canvas_put, (const std::uint8_t* rgba, int x, int y, int width, int height), {
    var canvas = Module.canvas;
    if (!Module.velmiraCanvas2d || Module.velmiraCanvas2d.canvas !== canvas)
        Module.velmiraCanvas2d = canvas.getContext("2d", { alpha: false });
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
    Module.velmiraCanvas2d.putImageData(image, x, y);
});
// clang-format on

} // namespace

// SDL's software renderer needs a surface to exist, so a single pixel will do: frames go to the
// picture texture instead. The renderer is made from surface, which must therefore be initialised
// first.
OwnSoftwareRenderer::OwnSoftwareRenderer()
    : surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGB888)),
      renderer(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {}

OwnSoftwareRenderer::~OwnSoftwareRenderer() {
    // The renderer goes first because it still refers to the surface.
    if (renderer)
        SDL_DestroyRenderer(renderer);
    if (surface)
        SDL_FreeSurface(surface);
}

// SdlDrawTarget receives renderer while the object is being built, so whatever holds it must be
// initialised earlier.
WebDrawTarget::WebDrawTarget() : SdlDrawTarget(renderer) {
    followCanvas();
}

WebDrawTarget::~WebDrawTarget() {
    if (picture_) {
        // The texture is detached as render target before it is destroyed, while the renderer is
        // still alive.
        SDL_SetRenderTarget(sdl(), nullptr);
        SDL_DestroyTexture(picture_);
    }
}

// True only when the size differs from the last one seen, which tells the caller to refit the view
// and redraw.
bool WebDrawTarget::followCanvas() {
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    if (width == width_ && height == height_)
        return false;
    width_ = width;
    height_ = height;
    return true;
}

bool WebDrawTarget::beginFrame() {
    // No canvas has a size of -1, so a missing picture always takes the branch that makes one.
    int pictureW = -1, pictureH = -1;
    if (picture_)
        SDL_QueryTexture(picture_, nullptr, nullptr, &pictureW, &pictureH);
    if (pictureW != width_ || pictureH != height_) {
        SDL_SetRenderTarget(sdl(), nullptr);
        if (picture_)
            SDL_DestroyTexture(picture_);
        // The headless backend's pixel format, so that a frame here is the same picture as there.
        picture_ = width_ > 0 && height_ > 0 ? SDL_CreateTexture(sdl(), SDL_PIXELFORMAT_RGB888,
                                                                 SDL_TEXTUREACCESS_TARGET, width_, height_)
                                             : nullptr;
        // A new texture holds nothing of the earlier frame. After a change from 600x960 to
        // 1200x1920 the first beginFrame returns false, the following ones true.
        pictureKept_ = false;
    }
    if (!picture_)
        return false;
    SDL_SetRenderTarget(sdl(), picture_);
    // Returns the old flag and sets it for the next frame in one step.
    return std::exchange(pictureKept_, true);
}

void WebDrawTarget::present(const std::vector<PixelRect>& regions) {
    if (!picture_)
        return;
    SDL_RenderSetClipRect(sdl(), nullptr);
    for (const PixelRect& r : regions) {
        // Cropped to the picture, since buffer size and row length both come from this rectangle:
        // on a 600-pixel width, a region at x 590 that is 20 wide shrinks to 10.
        PixelRect shown = r.intersected(PixelRect{0, 0, width_, height_});
        if (shown.empty())
            continue;
        // Four bytes per pixel with no row padding, the exact length ImageData demands. The buffer
        // is reused from region to region.
        rgba_.resize(static_cast<std::size_t>(shown.area()) * 4);
        SDL_Rect rect{shown.x, shown.y, shown.w, shown.h};
        // The canvas takes bytes in the order red, green, blue, alpha: SDL's ABGR8888 on a little-endian
        // machine, which WebAssembly always is.
        if (SDL_RenderReadPixels(sdl(), &rect, SDL_PIXELFORMAT_ABGR8888, rgba_.data(), shown.w * 4) == 0)
            velmira_canvas_put(rgba_.data(), shown.x, shown.y, shown.w, shown.h);
    }
}

} // namespace velmira
