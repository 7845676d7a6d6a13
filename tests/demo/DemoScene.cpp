/*
 * Builds the demo art, finds its parts by name and ties them to handlers. A press goes through
 * downFN and a release through upFN, and both first call noFN to put the buttons back on frame 1.
 * The raw pointers to parts point into the art, which the scene holds for as long as it lives. A
 * part that the art lacks stays null, and the handlers do without it.
 */
#include "DemoScene.h"

#include "platform/art/Library.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

#include <algorithm>

namespace velmira {

DemoScene::DemoScene(Platform& platform) : platform_(platform), art_(platform.library().make("Demo_Scene")) {
    setName("demo");
    art_->setName("art");
    addChild(art_);
    // The art is designed 800 by 1280 and is shrunk to the stage height but never enlarged. A
    // 600x960 stage gives a scale of 0.75 and x = (600 - 600) / 2 = 0; on 480x800 the scale is
    // 0.625 and x is -10, so the sides are cut evenly.
    double scale = std::min(1.0, platform.stage().stageHeight() / 1280.0);
    setScale(scale);
    setX((platform.stage().stageWidth() - 800 * scale) / 2);

    star_ = art_->getChildByNameAs<Clip>("star");
    status_ = art_->getChildByNameAs<TextField>("statusT");
    if (auto* box = art_->getChildByNameAs<Container>("box"))
        input_ = box->getChildByNameAs<TextField>("inputT");
    if (input_) {
        input_->setRestrict("A-Z a-z 0-9 @.-_");
        input_->setMaxChars(12);
    }
    for (int i = 0; i < 2; ++i)
        btInit(art_->getChildByNameAs<Clip>("bt_" + std::to_string(i)), i);
    if (buttons_[1]) {
        if (auto* label = buttons_[1]->getChildByNameAs<TextField>("label"))
            label->setText("Clear");
    }
    // The listener sits on the stage, which can outlive the scene, and captures `this`; the id is
    // kept so that the destructor can take it off.
    keyListener_ = platform.stage().addEventListener(events::KeyDown, [this](Event& e) { backKeyFN(e); });
}

DemoScene::~DemoScene() {
    platform_.stage().removeEventListener(keyListener_);
}

void DemoScene::btInit(Clip* button, int index) {
    buttons_[index] = button;
    if (!button)
        return;
    // With its children out of the way, a press on the label counts as a press on the button.
    button->setMouseChildren(false);
    button->addEventListener(events::MouseDown, [this, index](Event&) { downFN(index); });
    button->addEventListener(events::MouseUp, [this, index](Event&) { upFN(index); });
    button->addEventListener(events::ReleaseOutside, [this](Event&) { noFN(); });
}

void DemoScene::downFN(int index) {
    noFN();
    // No null check is needed: btInit adds this handler only to a button that exists.
    buttons_[index]->gotoAndStop(2);
    platform_.playClick();
}

// The index is that of the button under the release, which may not be the one pressed. That is why
// noFN resets both.
void DemoScene::upFN(int index) {
    noFN();
    if (index == 0)
        greet();
    else if (input_)
        input_->setText("");
}

void DemoScene::noFN() {
    for (Clip* button : buttons_) {
        if (button)
            button->gotoAndStop(1);
    }
}

void DemoScene::greet() {
    ++taps_;
    // Frames count from 1, so the remainder wraps the last to the first: with three frames, 1 % 3
    // + 1 = 2 and 3 % 3 + 1 = 1.
    if (star_)
        star_->gotoAndStop(star_->currentFrame() % star_->totalFrames() + 1);
    if (status_) {
        std::string name = input_ && !input_->text().empty() ? input_->text() : "stranger";
        status_->setText("Hello, " + name + "!\nTapped " + std::to_string(taps_) +
                         (taps_ == 1 ? " time." : " times."));
    }
}

void DemoScene::backKeyFN(Event& event) {
    auto* key = dynamic_cast<KeyEvent*>(&event);
    if (!key || key->key() != Key::Back)
        return;
    key->preventDefault();
    platform_.exit();
}

} // namespace velmira
