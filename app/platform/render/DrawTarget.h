#pragma once

#include "platform/art/Rasteriser.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace velmira {

/// A rectangle of output pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    bool operator==(const PixelRect&) const = default;

    PixelRect intersected(const PixelRect& o) const {
        int l = std::max(x, o.x), t = std::max(y, o.y);
        int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        return r > l && b > t ? PixelRect{l, t, r - l, b - t} : PixelRect{};
    }
    PixelRect united(const PixelRect& o) const {
        if (empty())
            return o;
        if (o.empty())
            return *this;
        int l = std::min(x, o.x), t = std::min(y, o.y);
        int r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
};

/// Pixels uploaded to a draw target, to be copied from frame to frame. Made by the target.
class Texture {
public:
    virtual ~Texture() = default;
};

/// Where the renderer draws: the backend's window, an offscreen surface in tests. Every draw stays inside
/// the clip; copies are 1:1 unless the destination's size differs from the texture's.
class DrawTarget {
public:
    virtual ~DrawTarget() = default;

    /// The output's size in pixels.
    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Starts a frame. True when the last frame's picture is still there to be drawn over, so that the
    /// frame may redraw only a part; false when it is gone (a new output size, a first frame).
    virtual bool beginFrame() = 0;

    /// The image as a texture; nullptr when the target cannot make one.
    virtual std::unique_ptr<Texture> makeTexture(const Image& image) = 0;
    virtual void setClip(const PixelRect& clip) = 0;
    /// Blends an rgb (0xRRGGBB) rectangle with the given opacity.
    virtual void fill(const PixelRect& rect, std::uint32_t rgb, std::uint8_t alpha) = 0;
    /// Blends the texture into dst with the given opacity, mirrored as asked.
    virtual void copy(const Texture& texture, const PixelRect& dst, std::uint8_t alpha, bool flipX,
                      bool flipY) = 0;
    /// Shows what was drawn; regions are the parts of the output the frame drew.
    virtual void present(const std::vector<PixelRect>& regions) = 0;
};

} // namespace velmira
