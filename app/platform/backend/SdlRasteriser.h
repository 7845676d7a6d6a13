/*
 * Declares a rasteriser whose calls share nothing but a cache of open fonts.
 */
#pragma once

#include "platform/art/Rasteriser.h"

#include <map>
#include <string>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace velmira {

/// Drawings through SDL_image's SVG loader, text through SDL_ttf. Fonts stay open for its lifetime.
class SdlRasteriser : public Rasteriser {
public:
    SdlRasteriser();
    ~SdlRasteriser() override;
    // A copy would hold the same font pointers and close them a second time.
    SdlRasteriser(const SdlRasteriser&) = delete;
    SdlRasteriser& operator=(const SdlRasteriser&) = delete;

    bool svg(const std::string& text, int width, int height, Image& out, std::string& why) override;
    bool text(const TextStyle& style, const std::string& text, Image& out) override;
    int lineSkip(const std::string& fontPath, int pixelSize) override;
    bool fontOpens(const std::string& fontPath, std::string& why) override;

private:
    TTF_Font* font(const std::string& path, int pixelSize);

    // Keyed by path and pixel size, since each font is opened at one size; null marks one that
    // failed to open.
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

} // namespace velmira
