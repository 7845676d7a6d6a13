#pragma once

namespace velmira {

class DisplayObject;

// Draws a button placed in a popup's art at the app scale on the display, its centre kept where the art put
// it. The popup is drawn at its design size and shrinks on a display narrower than it was drawn for; the
// button grows by as much within it, so that it keeps the app's size there too.
void scaleInPlace(DisplayObject& button);

} // namespace velmira
