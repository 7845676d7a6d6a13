#pragma once

namespace velmira {

class Clip;
class Container;
class DisplayObject;

// Placement of the decoration that the home, more apps and about scenes share, for displays of any size.
namespace SceneFit {

// The valance across the top: scaled with the app and centred, so it spans the display at any width; on a
// display wider than it is at that scale it grows until it spans the display.
void fitTop(Container& scene);
void fitTopPiece(DisplayObject& top);

// A backdrop drawn at its design size, centred, and grown where the display is larger than it; left as it is
// on every display it already covers.
void coverIfSmaller(DisplayObject& backdrop);

// What the more apps and about pages share around their page: the backdrop (the art's first layer) covers
// the display, the valance fits, and the back button is scaled with the app at its place. The back button,
// or nullptr when the art has none.
Clip* fitPage(Container& scene);

// How far the pieces that the design puts at the display's left or right edge stand in from it: on a display
// wider than the design's 800 they keep to a band of 800 in the middle, so that the game stays centred.
double sideMargin();

// How much of the display's bottom the footer covers; the footer is drawn at its design size over every
// scene.
double footerHeight();

// How much taller the display is than the design at the app's scale: 0 wherever the height gives the scale,
// the room a phone taller than the design's 1:1.6 has left over for a scene's stage.
double extraHeight();

// The scale of a piece drawn at its design size rather than with the app (a popup's content, the about
// page): such pieces are drawn to fit a display 480 wide, the narrowest the design was drawn for, within 5
// pixels of either edge. On that display and every wider one this is 1; on a narrower one the piece shrinks
// with it.
double designSizeScale();

// Scales the page logo with the app and centres it in the room between page and the footer; hides it when
// that room is too small, where it would only peek out from behind the page or the footer.
void placeLogoBelow(Container& scene, const DisplayObject& page);

} // namespace SceneFit

} // namespace velmira
