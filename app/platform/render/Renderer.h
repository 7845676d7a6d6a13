#pragma once

#include "platform/render/DrawTarget.h"
#include "platform/render/TextureCache.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace velmira {

class DisplayObject;
class Library;
class Rasteriser;
class Shape;
class Stage;
class TextField;

/// Draws the display tree onto a draw target. Drawings are rasterised at the pixel size they are shown
/// at, text likewise, each once, and kept in a texture cache; a frame is only copies of cached textures.
class Renderer {
public:
    Renderer(DrawTarget& target, Rasteriser& rasteriser, const Library& library);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    /// Maps stage units to output pixels: a uniform scale and the top-left corner of the picture (the
    /// letterbox of a resized window).
    void setView(double scale, int offsetX, int offsetY);
    double viewScale() const { return scale_; }
    int viewOffsetX() const { return offsetX_; }
    int viewOffsetY() const { return offsetY_; }

    /// Draws and presents when the stage says something changed (or when a view change asks for it).
    /// Returns whether it drew.
    bool renderIfChanged(Stage& stage);
    /// Draws and presents what differs from the last frame: the regions where the copies and fills of
    /// the two frames differ, each redrawn whole within its clip, so that the picture is the same as a
    /// full redraw's. Returns false when nothing differed (and nothing was presented).
    bool render(Stage& stage);
    /// Makes the next frame draw everything (the window was uncovered, a benchmark wants full frames).
    void invalidate() { viewChanged_ = true; }

    /// The cache key of a drawing rasterised at width × height pixels.
    static std::string svgKey(const std::string& svg, int width, int height);

    /// Copies and fills of the tree in the last frame.
    int lastDrawCount() const { return drawCount_; }
    /// Pixels written in the last frame, backdrop included.
    long long lastPixelCount() const { return pixelCount_; }
    /// Pixels a full redraw of the last frame's tree writes.
    long long fullFramePixelCount() const;
    TextureCache& cache() { return cache_; }

private:
    struct Transform {
        double sx = 1;
        double sy = 1;
        double tx = 0;
        double ty = 0;
    };
    /// One copy or fill of a frame, where it lands and what it shows.
    struct DrawOp {
        const Texture* texture = nullptr; // nullptr for a fill
        const TextureCache::Item* item = nullptr;
        std::uint64_t textureId = 0;
        PixelRect dst;
        PixelRect clip;
        std::uint32_t color = 0;
        std::uint8_t alpha = 255;
        bool flipX = false;
        bool flipY = false;

        PixelRect visible() const { return dst.intersected(clip); }
        bool operator==(const DrawOp& o) const {
            return textureId == o.textureId && dst == o.dst && clip == o.clip && color == o.color &&
                   alpha == o.alpha && flipX == o.flipX && flipY == o.flipY;
        }
    };

    /// A drawing a frame lacks, noted while it gathers, rasterised ahead of the frame.
    struct Lacking {
        std::string key;
        const std::string* text = nullptr;
        int width = 0;
        int height = 0;
        PixelRect part;
        Image image;
    };

    void collect(Stage& stage);
    void collectRasterisingAhead(Stage& stage);
    const TextureCache::Item* rasterised(std::string key, const std::string& svg, int width, int height,
                                         const PixelRect& part);
    void collectObject(DisplayObject& object, const Transform& parent, double parentAlpha);
    void collectShape(const Shape& shape, const Transform& t, double alpha);
    void collectSvg(const std::string& svg, double width, double height, const Transform& t, double alpha);
    void collectText(const TextField& field, const Transform& t, double alpha);
    void addFill(const PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha);
    void addCopy(const TextureCache::Item& item, const PixelRect& dst, std::uint8_t alpha, bool flipX,
                 bool flipY);
    std::vector<PixelRect> damage(const std::vector<DrawOp>& before);
    void markDamage(const DrawOp& op);
    std::vector<PixelRect> damagedRegions() const;
    void drawRegion(const PixelRect& region);
    const TextureCache::Item* svgTexture(const std::string& svg, int width, int height);
    void rasteriseSvg(const std::string& text, int width, int height, const PixelRect& part, Image& out);
    const TextureCache::Item* svgPartTexture(const std::string& svg, const PixelRect& dst,
                                             const PixelRect& shown);
    const TextureCache::Item* textTexture(const TextField& field, int pixelSize, int wrapWidth);
    const std::string& svgText(const std::string& svg);

    DrawTarget& target_;
    Rasteriser& rasteriser_;
    const Library& library_;
    TextureCache cache_;
    std::map<std::string, std::string> svgTexts_;
    std::vector<DrawOp> ops_;
    std::vector<Lacking> lacking_;
    bool gathering_ = false;
    PixelRect picture_;
    PixelRect output_;
    std::vector<bool> damaged_; // output tiles, row by row
    int gridColumns_ = 0;
    int gridRows_ = 0;
    std::uint64_t cacheClears_ = 0;
    PixelRect clip_;
    double scale_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool viewChanged_ = true;
    int drawCount_ = 0;
    long long pixelCount_ = 0;
};

} // namespace velmira
