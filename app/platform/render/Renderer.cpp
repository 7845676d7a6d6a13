#include "platform/render/Renderer.h"

#include "platform/art/Library.h"
#include "platform/art/Rasteriser.h"
#include "platform/art/SvgFile.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

namespace velmira {

namespace {

constexpr std::size_t kCacheBudget = 192u * 1024 * 1024;
// Larger drawings than this (a runaway scale) are not rasterised at all.
constexpr int kLargestTexture = 8192;
// Laid over a whole region first; the stage background then covers the part inside the picture, so
// this shows only around it.
constexpr std::uint32_t kLetterbox = 0x2A1A26;
constexpr std::uint32_t kStageBackground = 0xFFF8E1;
// Drawings at least this large (in output pixels) are cut down to what shows when most of them does not.
constexpr long long kLeastCroppedArea = 512LL * 512;
// Rasters of at least two bands this large are drawn in bands on threads, at most this many.
constexpr long long kLeastBandArea = 128LL * 1024;
#ifdef __EMSCRIPTEN__
// A browser page has no threads of its own to draw on (the game is built without them), so it draws whole.
constexpr long long kMostBands = 1;
#else
constexpr long long kMostBands = 4;
#endif
// How far the ops of two frames are searched for where they agree again after a difference.
constexpr std::size_t kResyncWindow = 48;

// Rounds to the nearest pixel, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
int px(double v) {
    return static_cast<int>(std::lround(v));
}

// The clamp keeps an opacity outside 0 to 1 from wrapping in the byte. An opacity of 0.5 gives
// 127.5, rounded to 128.
std::uint8_t alphaByte(double alpha) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
}

// The rectangle a box of the given size covers in output pixels, whatever the signs of the scale. The
// size depends on the scale alone, so a moving drawing keeps the one texture it was rasterised into.
PixelRect outputRect(double w, double h, double sx, double sy, double tx, double ty) {
    // A negative scale stretches the box to the left of its origin: tx 100, sx -2 and w 30 give a
    // left edge of 40 and a width of 60.
    double left = std::min(tx, tx + sx * w);
    double top = std::min(ty, ty + sy * h);
    return PixelRect{px(left), px(top), px(std::abs(sx) * w), px(std::abs(sy) * h)};
}

} // namespace

Renderer::Renderer(DrawTarget& target, Rasteriser& rasteriser, const Library& library)
    : target_(target), rasteriser_(rasteriser), library_(library), cache_(target, kCacheBudget) {}

void Renderer::setView(double scale, int offsetX, int offsetY) {
    // Setting the same view again leaves the flag alone, so a caller may repeat the call without
    // forcing a full redraw.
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
    return render(stage);
}

bool Renderer::render(Stage& stage) {
    stage.takeChanged();
    const bool full = viewChanged_;
    viewChanged_ = false;
    const PixelRect picture = picture_;
    // The last frame's ops point at textures that stay in the cache unless it was cleared since.
    const bool cacheKept = cache_.clears() == cacheClears_;
    std::vector<DrawOp> before = std::move(ops_);
    collectRasterisingAhead(stage);
    const bool kept = target_.beginFrame();
    const PixelRect output{0, 0, target_.width(), target_.height()};
    std::vector<PixelRect> regions;
    if (full || !kept || !cacheKept || picture != picture_ || output != output_)
        regions.push_back(output);
    else
        regions = damage(before);
    output_ = output;
    drawCount_ = 0;
    pixelCount_ = 0;
    for (const PixelRect& region : regions)
        drawRegion(region);
    if (!regions.empty())
        target_.present(regions);
    cache_.endFrame();
    cacheClears_ = cache_.clears();
    return !regions.empty();
}

// A pixel looks different only where an op covers it that the other frame does not have at the same
// place in the drawing order: the two frames' ops are matched in order (a resync looks a few ops ahead for
// ops that were replaced, removed or added) and what every op left unmatched covers is drawn again.
std::vector<PixelRect> Renderer::damage(const std::vector<DrawOp>& before) {
    const int tile = TextureCache::Tile;
    // Rounded up, so a partly filled tile at the edge has its own cell: were a tile 64 pixels, an
    // output 100 wide would need (100 + 63) / 64 = 2 columns.
    gridColumns_ = (output_.w + tile - 1) / tile;
    gridRows_ = (output_.h + tile - 1) / tile;
    damaged_.assign(static_cast<std::size_t>(gridColumns_) * static_cast<std::size_t>(gridRows_), false);
    const std::size_t n = before.size(), m = ops_.size();
    std::size_t i = 0, j = 0;
    // Marks and steps over unmatched ops on both sides. An old op counts as much as a new one,
    // because where it vanished the things beneath it must be painted again.
    auto skip = [&](std::size_t oldCount, std::size_t newCount) {
        for (std::size_t k = 0; k < oldCount; ++k)
            markDamage(before[i++]);
        for (std::size_t k = 0; k < newCount; ++k)
            markDamage(ops_[j++]);
    };
    // With A B C before and A X B C now, A matches, then B meets X. At distance 1 the old B equals
    // the new op after X, so only X is marked and B and C match again.
    while (i < n && j < m) {
        if (before[i] == ops_[j]) {
            ++i;
            ++j;
            continue;
        }
        bool synced = false;
        // The nearest agreement wins, and at equal distance a replacement is tried before a
        // removal and a removal before an addition. The window bounds the comparisons made for one
        // difference.
        for (std::size_t d = 1; d <= kResyncWindow && !synced; ++d) {
            synced = true;
            if (i + d < n && j + d < m && before[i + d] == ops_[j + d])
                skip(d, d);
            else if (i + d < n && before[i + d] == ops_[j])
                skip(d, 0);
            else if (j + d < m && before[i] == ops_[j + d])
                skip(0, d);
            else
                synced = false;
        }
        // Nothing agrees within the window, so this pair counts as replaced. Stepping over both
        // also guarantees that the loop moves on.
        if (!synced)
            skip(1, 1);
    }
    // At most one list has ops left here; they have no partner and are all marked.
    skip(n - i, m - j);
    return damagedRegions();
}

void Renderer::markDamage(const DrawOp& op) {
    const int tile = TextureCache::Tile;
    auto mark = [&](const PixelRect& r) {
        // Trimming to the output keeps the tile indices below inside the grid. Right and bottom
        // edges are exclusive, hence the minus one: a rectangle ending exactly on a tile border
        // does not touch the next tile.
        PixelRect shown = r.intersected(op.visible()).intersected(output_);
        if (shown.empty())
            return;
        for (int row = shown.y / tile; row <= (shown.bottom() - 1) / tile; ++row)
            for (int column = shown.x / tile; column <= (shown.right() - 1) / tile; ++column)
                damaged_[static_cast<std::size_t>(row) * gridColumns_ + column] = true;
    };
    const TextureCache::Item* item = op.item;
    // The item's tile map is laid out in the texture's own unmirrored pixels, so it fits only a
    // 1:1 copy without flips. Fills and other copies mark their whole rectangle.
    if (!item || op.flipX || op.flipY || item->width != op.dst.w || item->height != op.dst.h) {
        mark(op.dst);
        return;
    }
    // The map is stored row by row, so its length over the columns gives the rows; the max avoids
    // a division by zero. These tiles start at the op's corner and not on the output grid, so one
    // of them can mark up to four output tiles.
    const int rows = static_cast<int>(item->covered.size()) / std::max(1, item->tileColumns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < item->tileColumns; ++column)
            if (item->coversTile(column, row))
                mark(PixelRect{op.dst.x + column * tile, op.dst.y + row * tile, tile, tile});
}

// Runs of damaged tiles along each row, stacked into one rectangle while the rows below repeat the run.
std::vector<PixelRect> Renderer::damagedRegions() const {
    const int tile = TextureCache::Tile;
    // Rectangles in open reach down to the row above and may still grow; those in done are closed.
    std::vector<PixelRect> done, open;
    for (int row = 0; row < gridRows_; ++row) {
        std::vector<PixelRect> runs;
        for (int column = 0; column < gridColumns_;) {
            if (!damaged_[static_cast<std::size_t>(row) * gridColumns_ + column]) {
                ++column;
                continue;
            }
            int start = column;
            while (column < gridColumns_ && damaged_[static_cast<std::size_t>(row) * gridColumns_ + column])
                ++column;
            runs.push_back(PixelRect{start * tile, row * tile, (column - start) * tile, tile});
        }
        std::vector<PixelRect> stillOpen;
        for (PixelRect& run : runs) {
            // A run joins the rectangle above only if start and width are both equal. Two rows
            // damaged in columns 0 and 1, then a row damaged in column 0 alone, give one rectangle
            // of 2 by 2 tiles and one of 1 by 1.
            auto above = std::find_if(open.begin(), open.end(), [&](const PixelRect& r) {
                return r.x == run.x && r.w == run.w && r.bottom() == run.y;
            });
            if (above != open.end()) {
                run = PixelRect{above->x, above->y, above->w, above->h + tile};
                open.erase(above);
            }
            stillOpen.push_back(run);
        }
        // What remains in open found no equal run in this row, so it can grow no further.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(stillOpen);
    }
    done.insert(done.end(), open.begin(), open.end());
    // The last column and row of tiles may reach past the output, so the rectangles are cut to it.
    for (PixelRect& r : done)
        r = r.intersected(output_);
    return done;
}

// Counts the way drawRegion does with the whole output as its region, overdraw included: a pixel
// under three ops counts once for each, plus the backdrop.
long long Renderer::fullFramePixelCount() const {
    long long pixels = output_.area() + picture_.intersected(output_).area();
    for (const DrawOp& op : ops_)
        pixels += op.visible().intersected(output_).area();
    return pixels;
}

void Renderer::collect(Stage& stage) {
    Stage::TreeWalk walk(stage);
    ops_.clear();
    picture_ =
        PixelRect{offsetX_, offsetY_, px(stage.stageWidth() * scale_), px(stage.stageHeight() * scale_)};
    // Every op inherits this clip or a narrower one, so nothing in the tree can paint over the
    // letterbox.
    clip_ = picture_;
    Transform view{scale_, scale_, static_cast<double>(offsetX_), static_cast<double>(offsetY_)};
    for (const auto& child : stage.children())
        collectObject(*child, view, 1);
}

// The backdrop, then every op that shows inside the region, each within its own clip.
void Renderer::drawRegion(const PixelRect& region) {
    target_.setClip(region);
    // Both backdrop fills are opaque and come first: they wipe the last frame's pixels, which
    // translucent ops would otherwise blend with a second time.
    target_.fill(region, kLetterbox, 255);
    PixelRect picture = picture_.intersected(region);
    target_.setClip(picture);
    target_.fill(picture, kStageBackground, 255);
    pixelCount_ += region.area() + picture.area();
    for (const DrawOp& op : ops_) {
        PixelRect shown = op.visible().intersected(region);
        if (shown.empty())
            continue;
        // The clip alone does the trimming. The destination passed below stays whole, since a
        // shortened one would make the target scale the texture.
        target_.setClip(op.clip.intersected(region));
        if (op.texture)
            target_.copy(*op.texture, op.dst, op.alpha, op.flipX, op.flipY);
        else
            target_.fill(op.dst, op.color, op.alpha);
        // An op that reaches into two regions is drawn and counted in both.
        ++drawCount_;
        pixelCount_ += shown.area();
    }
}

// Ops with nothing visible are dropped here and in addCopy, so a thing moving outside its clip
// causes no damage.
void Renderer::addFill(const PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha) {
    DrawOp op;
    op.dst = rect;
    op.clip = clip_;
    op.color = rgb;
    op.alpha = alpha;
    if (!op.visible().empty())
        ops_.push_back(op);
}

void Renderer::addCopy(const TextureCache::Item& item, const PixelRect& dst, std::uint8_t alpha, bool flipX,
                       bool flipY) {
    DrawOp op;
    op.texture = item.texture;
    op.item = &item;
    // Frames are compared by this id and not by the pointers, so the same texture in the same
    // place counts as unchanged.
    op.textureId = item.id;
    op.dst = dst;
    op.clip = clip_;
    op.alpha = alpha;
    op.flipX = flipX;
    op.flipY = flipY;
    if (!op.visible().empty())
        ops_.push_back(op);
}

// Goes depth first in child order, which makes the op list the painting order: later siblings lie
// over earlier ones. A hidden, fully transparent or zero-scaled object takes its whole subtree
// with it.
void Renderer::collectObject(DisplayObject& object, const Transform& parent, double parentAlpha) {
    if (!object.visible())
        return;
    double alpha = parentAlpha * object.alpha();
    if (alpha <= 0)
        return;
    // The position is scaled by the parent alone, the size by both: a parent with scale 2 at 10
    // and a child with scale 3 at x 5 give scale 6 at 20.
    Transform t{parent.sx * object.scaleX(), parent.sy * object.scaleY(), parent.tx + parent.sx * object.x(),
                parent.ty + parent.sy * object.y()};
    if (t.sx == 0 || t.sy == 0)
        return;
    // Only containers are descended into, and an object of none of these three kinds adds no op.
    if (auto* shape = dynamic_cast<Shape*>(&object)) {
        collectShape(*shape, t, alpha);
    } else if (auto* field = dynamic_cast<TextField*>(&object)) {
        collectText(*field, t, alpha);
    } else if (auto* container = dynamic_cast<Container*>(&object)) {
        for (const auto& child : container->children())
            collectObject(*child, t, alpha);
    }
}

void Renderer::collectShape(const Shape& shape, const Transform& t, double alpha) {
    const Drawing& d = shape.drawing();
    if (d.kind == Drawing::Kind::Svg) {
        collectSvg(d.svg, d.width, d.height, t, alpha);
        return;
    }
    // A drawing that is not an SVG is a flat rectangle, and its own opacity multiplies the one
    // inherited from the tree.
    double fill = alpha * d.fillAlpha;
    if (fill > 0)
        addFill(outputRect(d.width, d.height, t.sx, t.sy, t.tx, t.ty), d.color, alphaByte(fill));
}

void Renderer::collectSvg(const std::string& svg, double width, double height, const Transform& t,
                          double alpha) {
    PixelRect dst = outputRect(width, height, t.sx, t.sy, t.tx, t.ty);
    if (dst.w <= 0 || dst.h <= 0 || dst.w > kLargestTexture || dst.h > kLargestTexture)
        return;
    // A large drawing mostly outside the picture (a backdrop made for taller displays) is rasterised only
    // where it shows.
    const PixelRect shown = dst.intersected(clip_);
    // A drawing of 1920 by 2400 showing 1920 by 1080 is cut, as twice 2,073,600 is less than
    // 4,608,000; at a height of 2000 it would be drawn whole. Mirrored drawings are left out
    // because the visible part would have to be taken from the opposite side.
    if (!shown.empty() && shown.area() * 2 < dst.area() && dst.area() >= kLeastCroppedArea && t.sx > 0 &&
        t.sy > 0) {
        const TextureCache::Item* item = svgPartTexture(svg, dst, shown);
        if (item && item->texture)
            addCopy(*item, shown, alphaByte(alpha), false, false);
        return;
    }
    // The size carries no sign, so a drawing and its mirror image share one texture; the flips are
    // applied on copying.
    const TextureCache::Item* item = svgTexture(svg, dst.w, dst.h);
    if (item && item->texture)
        addCopy(*item, dst, alphaByte(alpha), t.sx < 0, t.sy < 0);
}

const TextureCache::Item* Renderer::svgPartTexture(const std::string& svg, const PixelRect& dst,
                                                   const PixelRect& shown) {
    const int x = shown.x - dst.x, y = shown.y - dst.y;
    std::string key = svgKey(svg, dst.w, dst.h) + "|part " + std::to_string(x) + "," + std::to_string(y) +
                      " " + std::to_string(shown.w) + "x" + std::to_string(shown.h);
    return rasterised(std::move(key), svg, dst.w, dst.h, PixelRect{x, y, shown.w, shown.h});
}

// A drawing not in the cache is rasterised now, or, while a frame gathers what it lacks, noted for later.
const TextureCache::Item* Renderer::rasterised(std::string key, const std::string& svg, int width, int height,
                                               const PixelRect& part) {
    if (const TextureCache::Item* item = cache_.find(key))
        return item;
    if (gathering_) {
        if (std::none_of(lacking_.begin(), lacking_.end(), [&](const Lacking& l) { return l.key == key; }))
            lacking_.push_back(Lacking{std::move(key), &svgText(svg), width, height, part, {}});
        return nullptr;
    }
    Image image;
    rasteriseSvg(svgText(svg), width, height, part, image);
    return cache_.insert(key, image);
}

// The first collection notes the drawings the frame lacks; they are rasterised side by side on threads
// (a scene's first frame needs dozens, ~50 ms one after another for the home scene), put into the cache,
// and the second collection finds them all there.
void Renderer::collectRasterisingAhead(Stage& stage) {
    gathering_ = kMostBands > 1;
    collect(stage);
    gathering_ = false;
    if (lacking_.empty())
        return;
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < lacking_.size(); i = next++) {
            Lacking& l = lacking_[i];
            rasteriseSvg(*l.text, l.width, l.height, l.part, l.image);
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t threads = std::min<std::size_t>(lacking_.size(), kMostBands);
    for (std::size_t t = 1; t < threads; ++t)
        helpers.emplace_back(work);
    work();
    for (std::thread& helper : helpers)
        helper.join();
    for (Lacking& l : lacking_)
        cache_.insert(l.key, l.image);
    lacking_.clear();
    collect(stage);
}

// Each file is read once and its text kept as long as the renderer. A file that cannot be opened
// is kept as an empty text and not tried again. Map entries stay in place when others are added,
// so the returned reference holds while band threads read it.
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
    return rasterised(svgKey(svg, width, height), svg, width, height, PixelRect{0, 0, width, height});
}

// The key holds what shapes the raster, with the pixel size standing in for the format's size.
// Position and opacity are left out, as they apply on copying: moving or fading text reuses its
// texture. Any new input to the style belongs in the key too, or old rasters would be returned for
// it.
const TextureCache::Item* Renderer::textTexture(const TextField& field, int pixelSize, int wrapWidth) {
    const TextFormat& format = field.format();
    std::string text = field.displayText();
    std::string key = "text|" + format.font + "|" + std::to_string(pixelSize) + "|" +
                      std::to_string(format.color) + "|" + std::to_string(wrapWidth) + "|" +
                      std::to_string(static_cast<int>(format.align)) + "|" + text;
    if (const TextureCache::Item* item = cache_.find(key))
        return item;
    TextStyle style{library_.fontPath(format.font), pixelSize, format.color, format.align,
                    std::max(0, wrapWidth)};
    Image image;
    rasteriser_.text(style, text, image);
    return cache_.insert(key, image);
}

// The part of the drawing at width × height pixels. A large one is cut into bands drawn side by side on
// threads of their own: a full-screen backdrop of a few hundred shapes takes the rasteriser ~200 ms alone.
void Renderer::rasteriseSvg(const std::string& text, int width, int height, const PixelRect& part,
                            Image& out) {
    const bool whole = part == PixelRect{0, 0, width, height};
    const int bands = static_cast<int>(std::clamp<long long>(part.area() / kLeastBandArea, 1, kMostBands));
    std::string why;
    if (bands == 1) {
        if (whole) {
            rasteriser_.svg(text, width, height, out, why);
        } else {
            std::string cut = SvgFile::part(text, width, height, part.x, part.y, part.w, part.h);
            if (!cut.empty())
                rasteriser_.svg(cut, part.w, part.h, out, why);
        }
        return;
    }
    std::vector<Image> pieces(static_cast<std::size_t>(bands));
    std::vector<PixelRect> rows;
    for (int b = 0; b < bands; ++b) {
        int top = part.h * b / bands, bottom = part.h * (b + 1) / bands;
        rows.push_back(PixelRect{part.x, part.y + top, part.w, bottom - top});
    }
    auto draw = [&](int b) {
        const PixelRect& r = rows[static_cast<std::size_t>(b)];
        std::string cut = SvgFile::part(text, width, height, r.x, r.y, r.w, r.h);
        std::string reason;
        if (!cut.empty())
            rasteriser_.svg(cut, r.w, r.h, pieces[static_cast<std::size_t>(b)], reason);
    };
    std::vector<std::thread> helpers;
    for (int b = 1; b < bands; ++b)
        helpers.emplace_back(draw, b);
    draw(0);
    for (std::thread& helper : helpers)
        helper.join();
    out.width = part.w;
    out.height = part.h;
    out.pixels.clear();
    out.pixels.reserve(static_cast<std::size_t>(part.area()));
    // The loader rounds a band's fractional size up, so a band may come a pixel wider or taller than
    // asked: its surplus is cut off. A band short of its size leaves the picture undrawn.
    for (int b = 0; b < bands; ++b) {
        const Image& piece = pieces[static_cast<std::size_t>(b)];
        const int rowsWanted = rows[static_cast<std::size_t>(b)].h;
        if (piece.width < part.w || piece.height < rowsWanted) {
            out = Image{};
            return;
        }
        for (int y = 0; y < rowsWanted; ++y) {
            auto from = piece.pixels.begin() + static_cast<std::ptrdiff_t>(y) * piece.width;
            out.pixels.insert(out.pixels.end(), from, from + part.w);
        }
    }
}

void Renderer::collectText(const TextField& field, const Transform& t, double alpha) {
    PixelRect box = outputRect(field.boxWidth(), field.boxHeight(), t.sx, t.sy, t.tx, t.ty);
    // Text follows the vertical scale, so size 12 at scale 1.5 is set at 18 pixels. Its sign is
    // dropped: mirrored text moves with its box but stays readable.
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
    // Text wider than its box may start left of it: 140 pixels centred in 100 begin at -20 and are
    // trimmed on both sides by the clip set below.
    int x = box.x;
    if (format.align == TextAlign::Center)
        x = box.x + (box.w - textW) / 2;
    else if (format.align == TextAlign::Right)
        x = box.x + box.w - textW;
    // A single-line field being typed into scrolls so that its end and the caret stay in view.
    const bool editing = field.isInput() && field.hasFocus();
    const int caretWidth = std::max(1, px(2 * std::abs(t.sx)));
    // Room is kept for a gap and the caret, each one caret wide. With a box of 100, text of 98 and
    // a caret of 2, 102 is too wide, so x becomes -2 and the caret fills 98 to 100.
    if (editing && !format.multiline && x + textW + 2 * caretWidth > box.x + box.w)
        x = box.x + box.w - textW - 2 * caretWidth;
    int lineHeight = textH;
    // An empty field has no texture to take a height from, yet its caret needs one: the font's
    // line skip serves, or the pixel size if that is not positive.
    if (lineHeight <= 0) {
        int skip = rasteriser_.lineSkip(library_.fontPath(format.font), pixelSize);
        lineHeight = skip > 0 ? skip : pixelSize;
    }
    int y = format.valign == TextVAlign::Middle ? box.y + (box.h - lineHeight) / 2 : box.y;
    PixelRect outer = clip_;
    // Both ops below record this narrower clip. The outer one must return on every way out, or the
    // objects collected next would be cut to this box.
    clip_ = outer.intersected(box);
    if (clip_.empty()) {
        clip_ = outer;
        return;
    }
    // The destination has the texture's own size, which makes the copy 1:1 and lets markDamage use
    // the tile map.
    if (item && item->texture)
        addCopy(*item, PixelRect{x, y, textW, textH}, alphaByte(alpha), false, false);
    // For a line height of 16 the caret starts 2 pixels down and is 12 tall. It is opaque whatever
    // the field's opacity.
    if (editing)
        addFill(PixelRect{x + textW + caretWidth, y + lineHeight / 8, caretWidth, lineHeight * 3 / 4},
                format.color, 255);
    clip_ = outer;
}

} // namespace velmira
