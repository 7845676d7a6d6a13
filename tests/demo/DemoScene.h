#pragma once

#include "platform/display/Container.h"

#include <memory>

namespace velmira {

class Clip;
class Platform;
class TextField;

/// A scene that exercises the platform for its tests: two buttons of two frames, an input field and a
/// multi-frame clip. A press shows the pressed frame and clicks; a release over "Tap me" moves the star on
/// a frame and greets the name typed, over "Clear" empties the field; the back key ends the app.
class DemoScene : public Container {
public:
    explicit DemoScene(Platform& platform);
    ~DemoScene() override;

    const char* className() const override { return "DemoScene"; }

private:
    void btInit(Clip* button, int index);
    void downFN(int index);
    void upFN(int index);
    void noFN();
    void greet();
    void backKeyFN(Event& event);

    Platform& platform_;
    std::shared_ptr<Clip> art_;
    Clip* buttons_[2] = {nullptr, nullptr};
    Clip* star_ = nullptr;
    TextField* input_ = nullptr;
    TextField* status_ = nullptr;
    ListenerId keyListener_ = 0;
    int taps_ = 0;
};

} // namespace velmira
