/*
 * Plain value types for points and axis-aligned rectangles, with y growing downwards from top to
 * bottom.
 */
#pragma once

#include <algorithm>

namespace velmira {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // Right and bottom edges are excluded: width 10 from 0 contains 0 but not 10, so touching
    // boxes do not both match.
    bool contains(double px, double py) const { return px >= x && px < right() && py >= y && py < bottom(); }
    bool operator==(const Rect&) const = default;

    Rect united(const Rect& other) const {
        double l = std::min(left(), other.left());
        double t = std::min(top(), other.top());
        double r = std::max(right(), other.right());
        double b = std::max(bottom(), other.bottom());
        return {l, t, r - l, b - t};
    }
};

} // namespace velmira
