/*
 * Parses a path into steps, each a name and a flag for direct child or any descendant, and walks
 * the display tree with them. Starting from the stage, every step turns the objects found so far
 * into those the next step searches from; find() returns the last such set, while suggest() stops
 * at the first empty one and lists what was there. Names must match exactly. The results are plain
 * pointers into the tree and do not keep the objects alive.
 */
#include "platform/automation/PathQuery.h"

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

#include <algorithm>
#include <functional>
#include <set>

namespace velmira {

namespace {

// Visits each child before its own children and leaves out the starting object. The child lists
// are walked by reference, so `visit` must not add or remove children.
void forEachDescendant(DisplayObject* object, const std::function<void(DisplayObject*)>& visit) {
    auto* container = dynamic_cast<Container*>(object);
    if (!container)
        return;
    for (const auto& child : container->children()) {
        visit(child.get());
        forEachDescendant(child.get(), visit);
    }
}

std::string joinNames(const std::set<std::string>& names) {
    std::string out;
    int shown = 0;
    for (const std::string& name : names) {
        // The set has already sorted the names and dropped repeats; after 80 the rest become an
        // ellipsis to keep the message readable.
        if (shown == 80) {
            out += ", …";
            break;
        }
        out += (out.empty() ? "" : ", ") + name;
        ++shown;
    }
    return out.empty() ? "nothing" : out;
}

} // namespace

bool PathQuery::parse(const std::string& path, PathQuery& query, std::string& error) {
    query.steps_.clear();
    size_t i = 0;
    bool anyDepth = false;
    if (path.empty()) {
        error = "an empty PATH";
        return false;
    }
    if (path.rfind("//", 0) == 0) {
        anyDepth = true;
        i = 2;
    } else if (path[0] == '/') {
        i = 1;
    }
    // The `<=` lets a trailing slash be caught: for "a/" the second round starts at 2, the path's
    // size, reads an empty name and fails.
    while (i <= path.size()) {
        size_t slash = path.find('/', i);
        std::string name = path.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
        if (name.empty()) {
            error = "PATH \"" + path + "\" has an empty name";
            return false;
        }
        query.steps_.push_back({anyDepth, name});
        if (slash == std::string::npos)
            break;
        // A second slash makes the next step match at any depth: "main//bt_0" gives main as a
        // direct child, then bt_0 as any descendant.
        anyDepth = slash + 1 < path.size() && path[slash + 1] == '/';
        i = slash + (anyDepth ? 2 : 1);
    }
    return true;
}

std::vector<DisplayObject*> PathQuery::apply(const Step& step,
                                             const std::vector<DisplayObject*>& from) const {
    std::vector<DisplayObject*> out;
    auto take = [&](DisplayObject* o) {
        // The same object can be reached from two starting points: in "//a//b" with one a inside
        // another, a b in the inner one is found from both. Without the check it would count twice
        // and look ambiguous.
        if (o->name() == step.name && std::find(out.begin(), out.end(), o) == out.end())
            out.push_back(o);
    };
    for (DisplayObject* parent : from) {
        if (step.anyDepth) {
            forEachDescendant(parent, take);
        } else if (auto* container = dynamic_cast<Container*>(parent)) {
            for (const auto& child : container->children())
                take(child.get());
        }
    }
    return out;
}

std::vector<DisplayObject*> PathQuery::find(Stage& stage) const {
    std::vector<DisplayObject*> current{&stage};
    for (const Step& step : steps_)
        current = apply(step, current);
    return current;
}

std::string PathQuery::suggest(Stage& stage) const {
    std::vector<DisplayObject*> current{&stage};
    for (const Step& step : steps_) {
        std::vector<DisplayObject*> next = apply(step, current);
        if (next.empty()) {
            std::set<std::string> names;
            for (DisplayObject* parent : current) {
                if (step.anyDepth) {
                    forEachDescendant(parent, [&](DisplayObject* o) {
                        if (!o->name().empty())
                            names.insert(o->name());
                    });
                } else if (auto* container = dynamic_cast<Container*>(parent)) {
                    for (const auto& child : container->children())
                        names.insert(child->name().empty() ? "(" + std::string(child->className()) + ")"
                                                           : child->name());
                }
            }
            return "no \"" + step.name + "\" there; there is: " + joinNames(names);
        }
        current = std::move(next);
    }
    return "";
}

// Climbs to the top and puts each name in front. The topmost object has no parent and is left out,
// so its own path is empty. The bracketed form of unnamed objects is for reading only; parse()
// would take it as a literal name.
std::string PathQuery::pathOf(const DisplayObject& object) {
    std::string path;
    for (const DisplayObject* o = &object; o && o->parent(); o = o->parent()) {
        std::string step = o->name();
        if (step.empty())
            step =
                "(" + std::string(o->className()) + " " + std::to_string(o->parent()->getChildIndex(o)) + ")";
        path = path.empty() ? step : step + "/" + path;
    }
    return path;
}

bool PathQuery::shown(const DisplayObject& object) {
    for (const DisplayObject* o = &object; o; o = o->parent()) {
        if (!o->visible())
            return false;
    }
    return true;
}

} // namespace velmira
