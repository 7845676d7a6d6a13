#include "platform/automation/TreeDump.h"

#include "platform/automation/PathQuery.h"
#include "platform/display/Clip.h"
#include "platform/display/EventNames.h"
#include "platform/display/TextField.h"

#include <nlohmann/json.hpp>

namespace velmira {

namespace {

using Json = nlohmann::ordered_json;

Json describe(const DisplayObject& object) {
    Json j;
    j["name"] = object.name();
    j["class"] = object.className();
    j["x"] = object.x();
    j["y"] = object.y();
    Rect b = object.bounds(nullptr);
    j["bounds"] = {{"x", b.x}, {"y", b.y}, {"width", b.width}, {"height", b.height}};
    j["visible"] = PathQuery::shown(object);
    if (object.alpha() != 1)
        j["alpha"] = object.alpha();
    // What a finger acts on: buttons, cells and the rows that follow a drag.
    if (object.hasEventListener(events::MouseUp) || object.hasEventListener(events::TouchBegin))
        j["touch"] = true;
    if (const auto* clip = dynamic_cast<const Clip*>(&object)) {
        j["frame"] = clip->currentFrame();
        j["totalFrames"] = clip->totalFrames();
    }
    if (const auto* field = dynamic_cast<const TextField*>(&object)) {
        j["text"] = field->displayAsPassword() ? field->displayText() : field->text();
        if (field->isInput()) {
            j["input"] = true;
            j["focus"] = field->hasFocus();
        }
    }
    if (const auto* container = dynamic_cast<const Container*>(&object)) {
        Json children = Json::array();
        for (const auto& child : container->children())
            children.push_back(describe(*child));
        j["children"] = std::move(children);
    }
    return j;
}

} // namespace

std::string TreeDump::json(const DisplayObject& object) {
    // Text typed by a player may be any bytes; invalid UTF-8 is replaced rather than failing the dump.
    return describe(object).dump(1, ' ', false, Json::error_handler_t::replace);
}

} // namespace velmira
