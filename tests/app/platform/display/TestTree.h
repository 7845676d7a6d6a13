#pragma once

#include "platform/display/Container.h"
#include "platform/display/Shape.h"

#include <memory>
#include <string>

namespace velmira::test {

/// A named filled rectangle at (x, y).
inline std::shared_ptr<Shape> box(const std::string& name, double x, double y, double w, double h) {
    auto shape = std::make_shared<Shape>(Drawing::rect(w, h, 0xF48FB1));
    shape->setName(name);
    shape->setPosition(x, y);
    return shape;
}

/// A named container at (x, y) holding one w × h rectangle at its origin, like a two-frame button.
inline std::shared_ptr<Container> button(const std::string& name, double x, double y, double w, double h) {
    auto holder = std::make_shared<Container>();
    holder->setName(name);
    holder->setPosition(x, y);
    holder->addChild(box(name + "_face", 0, 0, w, h));
    return holder;
}

} // namespace velmira::test
