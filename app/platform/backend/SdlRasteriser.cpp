/*
 * Turns SVG source and UTF-8 text into Image pixels with SDL_image and SDL_ttf. Both routes end in
 * toImage, which takes over the SDL surface and leaves tightly packed ARGB words in the caller's
 * Image. Fonts are opened on first use through font() and shared by text drawing, line spacing and
 * the opening check until the rasteriser is destroyed.
 */
#include "platform/backend/SdlRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstring>

namespace velmira {

namespace {

// Takes the surface's pixels as 0xAARRGGBB and frees it. The SVG loader's bytes (R, G, B, A) and the
// text renderer's ARGB words are taken over directly; anything else goes through a conversion.
bool toImage(SDL_Surface* surface, Image& out) {
    // A failed SVG or text render arrives here as null; out is then left as it was.
    if (!surface)
        return false;
    const Uint32 format = surface->format->format;
    if (format == SDL_PIXELFORMAT_ABGR8888 || format == SDL_PIXELFORMAT_ARGB8888) {
        out.width = surface->w;
        out.height = surface->h;
        out.pixels.resize(static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h));
        for (int row = 0; row < surface->h; ++row) {
            // Rows are stepped by pitch, in bytes, because SDL may pad them, while out holds
            // exactly w words per row.
            const auto* in = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface->pixels) + row * surface->pitch);
            std::uint32_t* line =
                out.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(surface->w);
            if (format == SDL_PIXELFORMAT_ARGB8888) {
                std::memcpy(line, in, static_cast<std::size_t>(surface->w) * 4);
                continue;
            }
            for (int x = 0; x < surface->w; ++x) {
                const std::uint32_t p = in[x];
                // Alpha and green stay put while red and blue trade places: 0x80302010 becomes
                // 0x80102030.
                line[x] = (p & 0xFF00FF00u) | ((p & 0xFFu) << 16) | ((p >> 16) & 0xFFu);
            }
        }
        SDL_FreeSurface(surface);
        return true;
    }
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    // Freed before the result is checked, so that a failed conversion does not leak the source.
    SDL_FreeSurface(surface);
    if (!argb)
        return false;
    out.width = argb->w;
    out.height = argb->h;
    out.pixels.resize(static_cast<std::size_t>(argb->w) * static_cast<std::size_t>(argb->h));
    for (int row = 0; row < argb->h; ++row)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(row) * static_cast<std::size_t>(argb->w),
                    static_cast<const std::uint8_t*>(argb->pixels) + row * argb->pitch,
                    static_cast<std::size_t>(argb->w) * 4);
    SDL_FreeSurface(argb);
    return true;
}

} // namespace

SdlRasteriser::SdlRasteriser() {
    if (!TTF_WasInit())
        TTF_Init();
}

SdlRasteriser::~SdlRasteriser() {
    for (auto& [key, f] : fonts_) {
        // A null entry records a font that did not open.
        if (f)
            TTF_CloseFont(f);
    }
}

bool SdlRasteriser::svg(const std::string& text, int width, int height, Image& out, std::string& why) {
    // The stream reads text's own bytes without copying them, and the SVG loader leaves it open,
    // so it is closed here once the surface exists. Empty text gives no stream and ends as a
    // failure.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, height) : nullptr;
    if (rw)
        SDL_RWclose(rw);
    if (!toImage(surface, out)) {
        why = IMG_GetError();
        return false;
    }
    return true;
}

// Looks up the font by path and size, opening it on the first request. A failure is stored as null
// too, so the same pair is not tried again. The cache owns the result; callers must not close it.
TTF_Font* SdlRasteriser::font(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    fonts_[key] = f;
    return f;
}

bool SdlRasteriser::text(const TextStyle& style, const std::string& text, Image& out) {
    TTF_Font* f = font(style.fontPath, style.pixelSize);
    if (!f || text.empty())
        return false;
    // The alignment sticks to the cached font, so it is set before each render; otherwise the
    // previous text's alignment would carry over.
    TTF_SetFontWrappedAlign(f, style.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : style.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                 : TTF_WRAPPED_ALIGN_LEFT);
    // The casts keep the low byte of each shift: 0x3366CC gives 0x33, 0x66 and 0xCC. Bits above
    // red are dropped and the text is drawn opaque.
    SDL_Color color{static_cast<Uint8>(style.color >> 16), static_cast<Uint8>(style.color >> 8),
                    static_cast<Uint8>(style.color), 255};
    return toImage(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color,
                                                  static_cast<Uint32>(std::max(0, style.wrapWidth))),
                   out);
}

// Gives 0 when the font cannot be opened.
int SdlRasteriser::lineSkip(const std::string& fontPath, int pixelSize) {
    TTF_Font* f = font(fontPath, pixelSize);
    return f ? TTF_FontLineSkip(f) : 0;
}

bool SdlRasteriser::fontOpens(const std::string& fontPath, std::string& why) {
    if (font(fontPath, 16))
        return true;
    why = TTF_GetError();
    return false;
}

} // namespace velmira
