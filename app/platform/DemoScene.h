#pragma once

#include "Container.h"

#include <memory>

namespace vm {

class Clip;
class Platform;
class TextField;

/// A test-only scene that exercises the platform: a two-frame button, an input field and a multi-frame
/// clip. Pressing the button shows its pressed frame and clicks; releasing over it moves the star on a
/// frame and greets the name typed; the back key ends the app.
class DemoScene : public Container {
public:
    explicit DemoScene(Platform& platform);
    ~DemoScene() override;

    const char* className() const override { return "DemoScene"; }

private:
    void downFN();
    void upFN();
    void noFN();
    void backKeyFN(Event& event);

    Platform& platform_;
    std::shared_ptr<Clip> art_;
    Clip* button_ = nullptr;
    Clip* star_ = nullptr;
    TextField* input_ = nullptr;
    TextField* status_ = nullptr;
    ListenerId keyListener_ = 0;
    int taps_ = 0;
};

} // namespace vm
