#pragma once

namespace velmira {

class Container;
class DisplayObject;

// Placement of the decoration that the home, more apps and about scenes share, for displays of any size.
namespace SceneFit {

// The valance across the top: scaled with the app and centred, so it spans the display at any width.
void fitTop(Container& scene);

// How much of the display's bottom the footer covers; the footer is drawn at its design size over every
// scene.
double footerHeight();

// The scale of a piece drawn at its design size rather than with the app (a popup's content, the about
// page): such pieces are drawn to fit a display 480 wide, the narrowest the design names, within 5 pixels of
// either edge. On that display and every wider one this is 1; on a narrower one the piece shrinks with it.
double designSizeScale();

// Scales the page logo with the app and centres it in the room between page and the footer; hides it when
// that room is too small, where it would only peek out from behind the page or the footer.
void placeLogoBelow(Container& scene, const DisplayObject& page);

} // namespace SceneFit

} // namespace velmira
