#pragma once

#include "platform/display/EventDispatcher.h"

#include <functional>
#include <memory>
#include <vector>

namespace velmira {

class Clip;

// The press protocol of the app's buttons. In a group a press returns every button to frame 1, shows frame 2
// on the pressed one and clicks; a release over a button returns the group to frame 1 and runs the action
// with the button's index; a release elsewhere only returns the group to frame 1. A single button moves one
// frame forward on press and one back on release instead.
class ButtonGroup {
public:
    enum class Kind { Group, Single };
    using Action = std::function<void(int index)>;

    explicit ButtonGroup(Action upFN, Kind kind = Kind::Group);
    ~ButtonGroup();
    ButtonGroup(const ButtonGroup&) = delete;
    ButtonGroup& operator=(const ButtonGroup&) = delete;

    // Sets button up under index, on frame 1. A missing button is skipped. A button already held under the
    // same index is let go first.
    void add(Clip* button, int index);
    void clear();
    // Every button of the group back to frame 1.
    void btInit();

private:
    struct Entry {
        std::weak_ptr<Clip> button;
        int index;
        std::vector<ListenerId> listeners;
    };

    void downFN(Clip& button);
    void upFN(Clip& button, int index);
    void noFN(Clip& button);
    void release(Entry& entry);

    Action action_;
    Kind kind_;
    std::vector<Entry> entries_;
};

} // namespace velmira
