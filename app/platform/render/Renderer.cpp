#include "platform/render/Renderer.h"

#include "platform/art/Library.h"
#include "platform/art/SvgFile.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace velmira {

namespace {

constexpr std::size_t kCacheBudget = 192u * 1024 * 1024;
// Larger drawings than this (a runaway scale) are not rasterised at all.
constexpr int kLargestTexture = 8192;
constexpr std::uint32_t kLetterbox = 0x2A1A26;
constexpr std::uint32_t kStageBackground = 0xFFF8E1;

int px(double v) {
    return static_cast<int>(std::lround(v));
}

Uint8 alphaByte(double alpha) {
    return static_cast<Uint8>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

void setColor(SDL_Renderer* r, std::uint32_t rgb, Uint8 alpha) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                           static_cast<Uint8>(rgb), alpha);
}

// The rectangle a box of the given size covers in output pixels, whatever the signs of the scale. The
// size depends on the scale alone, so a moving drawing keeps the one texture it was rasterised into.
SDL_Rect outputRect(double x, double y, double w, double h, double sx, double sy, double tx, double ty) {
    double left = std::min(tx + sx * x, tx + sx * (x + w));
    double top = std::min(ty + sy * y, ty + sy * (y + h));
    return SDL_Rect{px(left), px(top), px(std::abs(sx) * w), px(std::abs(sy) * h)};
}

} // namespace

Renderer::Renderer(SDL_Renderer* sdl, const Library& library)
    : sdl_(sdl), library_(library), cache_(sdl, kCacheBudget) {
    if (!TTF_WasInit())
        TTF_Init();
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
}

Renderer::~Renderer() {
    cache_.clear();
    for (auto& [key, f] : fonts_) {
        if (f)
            TTF_CloseFont(f);
    }
}

void Renderer::setView(double scale, int offsetX, int offsetY) {
    if (scale == scale_ && offsetX == offsetX_ && offsetY == offsetY_)
        return;
    scale_ = scale;
    offsetX_ = offsetX;
    offsetY_ = offsetY;
    viewChanged_ = true;
}

bool Renderer::renderIfChanged(Stage& stage) {
    bool changed = stage.takeChanged();
    if (!changed && !viewChanged_)
        return false;
    render(stage);
    return true;
}

void Renderer::render(Stage& stage) {
    stage.takeChanged();
    viewChanged_ = false;
    drawCount_ = 0;
    Stage::TreeWalk walk(stage);
    setColor(sdl_, kLetterbox, 255);
    SDL_RenderClear(sdl_);
    SDL_Rect picture{offsetX_, offsetY_, px(stage.stageWidth() * scale_), px(stage.stageHeight() * scale_)};
    setColor(sdl_, kStageBackground, 255);
    SDL_RenderFillRect(sdl_, &picture);
    SDL_RenderSetClipRect(sdl_, &picture);
    Transform view{scale_, scale_, static_cast<double>(offsetX_), static_cast<double>(offsetY_)};
    for (const auto& child : stage.children())
        drawObject(*child, view, 1);
    SDL_RenderSetClipRect(sdl_, nullptr);
    SDL_RenderPresent(sdl_);
    cache_.endFrame();
}

void Renderer::drawObject(DisplayObject& object, const Transform& parent, double parentAlpha) {
    if (!object.visible())
        return;
    double alpha = parentAlpha * object.alpha();
    if (alpha <= 0)
        return;
    Transform t{parent.sx * object.scaleX(), parent.sy * object.scaleY(), parent.tx + parent.sx * object.x(),
                parent.ty + parent.sy * object.y()};
    if (t.sx == 0 || t.sy == 0)
        return;
    if (auto* shape = dynamic_cast<Shape*>(&object)) {
        drawShape(*shape, t, alpha);
    } else if (auto* field = dynamic_cast<TextField*>(&object)) {
        drawText(*field, t, alpha);
    } else if (auto* container = dynamic_cast<Container*>(&object)) {
        for (const auto& child : container->children())
            drawObject(*child, t, alpha);
    }
}

void Renderer::drawShape(const Shape& shape, const Transform& t, double alpha) {
    const Drawing& d = shape.drawing();
    if (d.kind == Drawing::Kind::Svg) {
        drawSvg(d.svg, d.width, d.height, t, alpha);
        return;
    }
    double fill = alpha * d.fillAlpha;
    if (fill <= 0)
        return;
    SDL_Rect r = outputRect(0, 0, d.width, d.height, t.sx, t.sy, t.tx, t.ty);
    setColor(sdl_, d.color, alphaByte(fill));
    SDL_RenderFillRect(sdl_, &r);
    ++drawCount_;
}

void Renderer::drawSvg(const std::string& svg, double width, double height, const Transform& t,
                       double alpha) {
    SDL_Rect dst = outputRect(0, 0, width, height, t.sx, t.sy, t.tx, t.ty);
    if (dst.w <= 0 || dst.h <= 0 || dst.w > kLargestTexture || dst.h > kLargestTexture)
        return;
    const TextureCache::Item* item = svgTexture(svg, dst.w, dst.h);
    if (!item || !item->texture)
        return;
    SDL_SetTextureAlphaMod(item->texture, alphaByte(alpha));
    int flip = (t.sx < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.sy < 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip)
        SDL_RenderCopyEx(sdl_, item->texture, nullptr, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    else
        SDL_RenderCopy(sdl_, item->texture, nullptr, &dst);
    ++drawCount_;
}

const std::string& Renderer::svgText(const std::string& svg) {
    auto it = svgTexts_.find(svg);
    if (it != svgTexts_.end())
        return it->second;
    std::ifstream in(library_.svgPath(svg), std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return svgTexts_[svg] = buffer.str();
}

std::string Renderer::svgKey(const std::string& svg, int width, int height) {
    return "svg|" + std::to_string(width) + "x" + std::to_string(height) + "|" + svg;
}

const TextureCache::Item* Renderer::svgTexture(const std::string& svg, int width, int height) {
    std::string key = svgKey(svg, width, height);
    if (const TextureCache::Item* item = cache_.find(key))
        return item;
    return cache_.insert(key, SvgFile::rasterise(svgText(svg), width, height));
}

TTF_Font* Renderer::font(const std::string& face, int pixelSize) {
    auto key = std::make_pair(face, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(library_.fontPath(face).c_str(), pixelSize);
    fonts_[key] = f;
    return f;
}

const TextureCache::Item* Renderer::textTexture(const TextField& field, int pixelSize, int wrapWidth) {
    const TextFormat& format = field.format();
    std::string text = field.displayText();
    std::string key = "text|" + format.font + "|" + std::to_string(pixelSize) + "|" +
                      std::to_string(format.color) + "|" + std::to_string(wrapWidth) + "|" +
                      std::to_string(static_cast<int>(format.align)) + "|" + text;
    if (const TextureCache::Item* item = cache_.find(key))
        return item;
    TTF_Font* f = font(format.font, pixelSize);
    if (!f)
        return cache_.insert(key, nullptr);
    TTF_SetFontWrappedAlign(f, format.align == TextAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                               : format.align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                  : TTF_WRAPPED_ALIGN_LEFT);
    SDL_Color color{static_cast<Uint8>(format.color >> 16), static_cast<Uint8>(format.color >> 8),
                    static_cast<Uint8>(format.color), 255};
    return cache_.insert(key, TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color,
                                                             static_cast<Uint32>(std::max(0, wrapWidth))));
}

void Renderer::drawText(const TextField& field, const Transform& t, double alpha) {
    SDL_Rect box = outputRect(0, 0, field.boxWidth(), field.boxHeight(), t.sx, t.sy, t.tx, t.ty);
    int pixelSize = std::max(1, px(field.format().size * std::abs(t.sy)));
    if (box.w <= 0 || box.h <= 0 || box.w > kLargestTexture || pixelSize > kLargestTexture / 8)
        return;
    const TextFormat& format = field.format();
    int textW = 0, textH = 0;
    const TextureCache::Item* item = nullptr;
    if (!field.displayText().empty()) {
        item = textTexture(field, pixelSize, format.multiline ? box.w : 0);
        if (item && item->texture) {
            textW = item->width;
            textH = item->height;
        }
    }
    int x = box.x;
    if (format.align == TextAlign::Center)
        x = box.x + (box.w - textW) / 2;
    else if (format.align == TextAlign::Right)
        x = box.x + box.w - textW;
    // A single-line field being typed into scrolls so that its end and the caret stay in view.
    const bool editing = field.isInput() && field.hasFocus();
    const int caretRoom = 2 * std::max(1, px(2 * std::abs(t.sx)));
    if (editing && !format.multiline && x + textW + caretRoom > box.x + box.w)
        x = box.x + box.w - textW - caretRoom;
    int lineHeight =
        textH > 0
            ? textH
            : (font(format.font, pixelSize) ? TTF_FontLineSkip(font(format.font, pixelSize)) : pixelSize);
    int y = format.valign == TextVAlign::Middle ? box.y + (box.h - lineHeight) / 2 : box.y;
    SDL_Rect clip;
    SDL_RenderGetClipRect(sdl_, &clip);
    SDL_Rect inside;
    if (!SDL_IntersectRect(&clip, &box, &inside))
        return;
    SDL_RenderSetClipRect(sdl_, &inside);
    if (item && item->texture) {
        SDL_SetTextureAlphaMod(item->texture, alphaByte(alpha));
        SDL_Rect dst{x, y, textW, textH};
        SDL_RenderCopy(sdl_, item->texture, nullptr, &dst);
        ++drawCount_;
    }
    if (editing)
        drawCaret(field, t, x + textW, y, lineHeight);
    SDL_RenderSetClipRect(sdl_, &clip);
}

void Renderer::drawCaret(const TextField& field, const Transform& t, int textRight, int textTop,
                         int textHeight) {
    int width = std::max(1, px(2 * std::abs(t.sx)));
    SDL_Rect caret{textRight + width, textTop + textHeight / 8, width, textHeight * 3 / 4};
    setColor(sdl_, field.format().color, 255);
    SDL_RenderFillRect(sdl_, &caret);
}

} // namespace velmira
