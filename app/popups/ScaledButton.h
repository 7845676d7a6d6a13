#pragma once

namespace velmira {

class DisplayObject;

// Draws a button placed in the art at the app scale, its centre kept where the art put it.
void scaleInPlace(DisplayObject& button);

} // namespace velmira
