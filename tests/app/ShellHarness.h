#pragma once

// The real game on the headless backend, driven through the stage as a finger and the back key would.

#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/LaunchOptions.h"
#include "popups/PopupSpClass.h"
#include "popups/PopupSuperSpClass.h"
#include "shell/Main.h"
#include "shell/UserLoginStateClass.h"
#include "state/CONFIG.h"
#include "toolkit/Father.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/UserEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace velmira::test {

class RecordingBackend : public HeadlessBackend {
public:
    using HeadlessBackend::HeadlessBackend;

    bool openURL(const std::string& url) override {
        opened.push_back(url);
        return opens;
    }

    std::vector<std::string> opened;
    bool opens = true;
};

inline LaunchOptions sizedOptions(int width, int height, const std::string& server) {
    LaunchOptions options;
    options.serverUrl = server;
    options.headless = true;
    options.width = width;
    options.height = height;
    return options;
}

inline void collectNamed(DisplayObject* node, const std::string& name, std::vector<DisplayObject*>& found) {
    if (!node) {
        return;
    }
    if (node->name() == name) {
        found.push_back(node);
    }
    if (auto* container = dynamic_cast<Container*>(node)) {
        for (const auto& child : container->children()) {
            collectNamed(child.get(), name, found);
        }
    }
}

// Records what reaches Main by name as "NAME scene" or "NAME scene type".
struct Heard {
    explicit Heard(Main& main) {
        for (const char* name :
             {"CHANGE_MAINSP_CONTENTSP", "RE_INPUT_KEY_MOUSE", "MAKE_POP", "MAKE_SUPER_POP"}) {
            main.addEventListener(name, [this, name](Event& event) {
                const Record& obj = static_cast<UserEvent&>(event).obj();
                std::string line = std::string(name) + " " + obj.text("scene");
                if (!obj.text("type").empty()) {
                    line += " " + obj.text("type");
                }
                events.push_back(line);
            });
        }
    }
    std::string last() const { return events.empty() ? "" : events.back(); }
    std::vector<std::string> events;
};

class ShellGame {
public:
    // Starts the game at a full-screen size; sends the start-up resize a phone sends unless told not to.
    explicit ShellGame(int width = 800, int height = 1280, bool sendResize = true,
                       const std::string& server = LaunchOptions::DefaultServer)
        : backend(sizedOptions(width, height, server)) {
        CONFIG::reset();
        Quorin_Util::reset();
        std::string error;
        started = backend.start(error);
        EXPECT_TRUE(started) << error;
        main = std::make_shared<Main>(backend);
        backend.attach(main);
        main->start();
        if (sendResize) {
            backend.sendStartResize();
        }
    }

    ~ShellGame() {
        main.reset();
        backend.stage().removeChildren();
        Quorin_Util::reset();
        CONFIG::reset();
    }

    ShellGame(const ShellGame&) = delete;
    ShellGame& operator=(const ShellGame&) = delete;

    Stage& stage() { return backend.stage(); }

    std::vector<DisplayObject*> all(const std::string& name) {
        std::vector<DisplayObject*> found;
        collectNamed(&stage(), name, found);
        return found;
    }
    // The one object of that name on the stage; fails the test when there is none or several.
    DisplayObject* one(const std::string& name) {
        auto found = all(name);
        EXPECT_EQ(found.size(), 1u) << "objects named " << name;
        return found.size() == 1 ? found.front() : nullptr;
    }
    template <class T> T* one(const std::string& name) { return dynamic_cast<T*>(one(name)); }
    int count(const std::string& name) { return static_cast<int>(all(name).size()); }
    // The object of that name inside the named ancestor.
    DisplayObject* in(const std::string& ancestor, const std::string& name) {
        std::vector<DisplayObject*> found;
        collectNamed(one(ancestor), name, found);
        EXPECT_EQ(found.size(), 1u) << name << " in " << ancestor;
        return found.size() == 1 ? found.front() : nullptr;
    }

    static Point centre(DisplayObject* object) {
        Rect box = object->bounds(nullptr);
        return {box.x + box.width / 2, box.y + box.height / 2};
    }
    void press(DisplayObject* object) {
        ASSERT_NE(object, nullptr);
        Point at = centre(object);
        stage().pointerDown(at.x, at.y);
    }
    void release(DisplayObject* object) {
        ASSERT_NE(object, nullptr);
        Point at = centre(object);
        stage().pointerMove(at.x, at.y);
        stage().pointerUp(at.x, at.y);
    }
    void tap(DisplayObject* object) {
        press(object);
        release(object);
    }
    void tap(const std::string& name) { tap(one(name)); }
    void tapIn(const std::string& ancestor, const std::string& name) { tap(in(ancestor, name)); }
    bool back() { return backend.backKey(); }
    // Exactly ms of virtual time: the backend's frame steps can fall a few microseconds short.
    void wait(double ms) {
        const double target = backend.clock().now() + ms;
        backend.advance(ms);
        if (backend.clock().now() < target) {
            backend.clock().advance(target - backend.clock().now());
        }
    }

    std::string sceneClass() { return main->contentSP ? main->contentSP->className() : ""; }
    std::string popClass() {
        auto* content = main->popContentSP ? main->popContentSP->content() : nullptr;
        return content ? content->className() : "";
    }
    std::string superType() { return main->popSubercontentSP ? main->popSubercontentSP->type() : ""; }

    // Sends a UserEvent from the current scene, as a content of it would.
    void sendFromScene(const std::string& name, Record obj = {}) {
        ASSERT_TRUE(main->contentSP);
        UserEvent::send(*main->contentSP, name, std::move(obj));
    }

    // From the login bar, which is on the stage whatever the main layer holds.
    void sendFromBar(const std::string& name, Record obj = {}) {
        UserEvent::send(*main->logInStateSp, name, std::move(obj));
    }

    RecordingBackend backend;
    std::shared_ptr<Main> main;
    bool started = false;
};

} // namespace velmira::test
