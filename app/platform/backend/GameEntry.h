#pragma once

#include <memory>

namespace velmira {

class DisplayObject;
class Platform;

/// The game's root object (Main), made once the platform has started and attached to its stage; the game
/// library defines it in app/shell/GameEntry.cpp.
std::shared_ptr<DisplayObject> makeGameRoot(Platform& platform);

} // namespace velmira
