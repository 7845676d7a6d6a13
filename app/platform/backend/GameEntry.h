#pragma once

#include <memory>

namespace velmira {

class DisplayObject;
class Platform;

/// The game's root object (Main), made once the platform has started and attached to its stage.
/// The game library defines it in app/shell/GameEntry.cpp; the build runs the demo scene until that
/// file exists.
std::shared_ptr<DisplayObject> makeGameRoot(Platform& platform);

} // namespace velmira
