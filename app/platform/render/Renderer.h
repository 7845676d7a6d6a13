#pragma once

#include "platform/render/TextureCache.h"

#include <map>
#include <string>
#include <utility>

struct SDL_Renderer;
typedef struct _TTF_Font TTF_Font;

namespace velmira {

class DisplayObject;
class Library;
class Shape;
class Stage;
class TextField;

/// Draws the display tree with an SDL renderer. Drawings are rasterised at the pixel size they are shown
/// at, text likewise, each once, and kept in a texture cache; a frame is only copies of cached textures.
class Renderer {
public:
    Renderer(SDL_Renderer* sdl, const Library& library);
    ~Renderer();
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
    /// Draws and presents now.
    void render(Stage& stage);

    /// The cache key of a drawing rasterised at width × height pixels.
    static std::string svgKey(const std::string& svg, int width, int height);

    /// Copies of textures in the last frame.
    int lastDrawCount() const { return drawCount_; }
    TextureCache& cache() { return cache_; }

private:
    struct Transform {
        double sx = 1;
        double sy = 1;
        double tx = 0;
        double ty = 0;
    };

    void drawObject(DisplayObject& object, const Transform& parent, double parentAlpha);
    void drawShape(const Shape& shape, const Transform& t, double alpha);
    void drawSvg(const std::string& svg, double width, double height, const Transform& t, double alpha);
    void drawText(const TextField& field, const Transform& t, double alpha);
    void drawCaret(const TextField& field, const Transform& t, int textRight, int textTop, int textHeight);
    const TextureCache::Item* svgTexture(const std::string& svg, int width, int height);
    const TextureCache::Item* textTexture(const TextField& field, int pixelSize, int wrapWidth);
    TTF_Font* font(const std::string& face, int pixelSize);
    const std::string& svgText(const std::string& svg);

    SDL_Renderer* sdl_;
    const Library& library_;
    TextureCache cache_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::string, std::string> svgTexts_;
    double scale_ = 1;
    int offsetX_ = 0;
    int offsetY_ = 0;
    bool viewChanged_ = true;
    int drawCount_ = 0;
};

} // namespace velmira
