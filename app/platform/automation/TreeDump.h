#pragma once

#include <string>

namespace velmira {

class DisplayObject;

/// A subtree as JSON: name, class, position, global bounds, visible, frame / total frames, text.
class TreeDump {
public:
    static std::string json(const DisplayObject& object);
};

} // namespace velmira
