#pragma once

// A screenshot's picture as one number: FNV-1a over its pixels as RGB rows, so that the same picture gives
// the same number whatever the PNG encoder did with it.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace velmira::e2e {

// The width, height and pixel hash as "WxH:HEX", or "" when the file is no picture.
inline std::string pixelHash(const std::filesystem::path& png) {
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    if (!loaded) {
        return "";
    }
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) {
        return "";
    }
    std::uint64_t hash = 14695981039346656037ull;
    const auto* pixels = static_cast<const unsigned char*>(rgb->pixels);
    for (int y = 0; y < rgb->h; ++y) {
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * rgb->pitch;
        for (int i = 0; i < rgb->w * 3; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ull;
        }
    }
    char text[64];
    std::snprintf(text, sizeof text, "%dx%d:%016llx", rgb->w, rgb->h, static_cast<unsigned long long>(hash));
    SDL_FreeSurface(rgb);
    return text;
}

} // namespace velmira::e2e
