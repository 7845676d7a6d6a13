#pragma once

#include <string>
#include <vector>

namespace velmira {

class DisplayObject;
class Stage;

/// Finds display objects by a path from the stage down: "a/b" is b, a direct child of the stage's
/// child a; "//b" is any descendant named b; the two mix ("main//bt_0").
class PathQuery {
public:
    static bool parse(const std::string& path, PathQuery& query, std::string& error);
    std::vector<DisplayObject*> find(Stage& stage) const;
    /// What is there instead, for an error message: the names one level below the deepest step that
    /// matched, or every name in the tree for a descendant step.
    std::string suggest(Stage& stage) const;

    /// The object's names from the stage down ("main/scene/bt_0"); unnamed ones as "(Class N)".
    static std::string pathOf(const DisplayObject& object);
    /// Visible itself and through every ancestor.
    static bool shown(const DisplayObject& object);

private:
    struct Step {
        bool anyDepth = false;
        std::string name;
    };
    std::vector<DisplayObject*> apply(const Step& step, const std::vector<DisplayObject*>& from) const;

    std::vector<Step> steps_;
};

} // namespace velmira
