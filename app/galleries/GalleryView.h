#pragma once

#include <memory>
#include <string>

namespace velmira {

class Clip;
class Container;
class DisplayObject;
class TextField;

// Finding and placing the pieces of a gallery's art.
namespace GalleryView {

// The first object of that name below root, depth first; nullptr when there is none.
DisplayObject* find(const DisplayObject* root, const std::string& name);
Clip* clip(const DisplayObject* root, const std::string& name);
TextField* text(const DisplayObject* root, const std::string& name);
// Sets the text of the named field below root, when there is one.
void setText(const DisplayObject* root, const std::string& name, const std::string& value);
void setVisible(const DisplayObject* root, const std::string& name, bool visible);

// Lays out a view drawn at the design size on the display: its background covers the display; every other
// piece is scaled by the app scale, with the design centred across the display. Pieces in the lower half keep
// their distance from the display's bottom, above the footer, which is not scaled.
void fit(Container& view);
// A transparent rectangle as large as the display at the bottom of the view, so touches that land on it
// never reach what lies beneath.
void blockTouches(Container& view);

} // namespace GalleryView

} // namespace velmira
