#pragma once

#include "net/ExchangeKeeper.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/EventDispatcher.h"
#include "state/Record.h"
#include "toolkit/RouterEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace velmira {

class Father;
class Platform;
class PopupSpClass;
class PopupSuperSpClass;
class UserEvent;
class UserLoginStateClass;

// The root of the game: the five layers, the scene table and the router of every event a content sends.
class Main : public Container {
public:
    explicit Main(Platform& platform);
    ~Main() override;

    const char* className() const override { return "Main"; }

    // Call once Main is on the stage: reads the full-screen size and builds at once on 800 x 1280, else on
    // the stage's first resize.
    void start();
    bool built() const { return built_; }

    std::shared_ptr<Container> mainSp;
    std::shared_ptr<Father> contentSP;
    std::shared_ptr<Clip> copyright_Sp;
    std::shared_ptr<UserLoginStateClass> logInStateSp;
    std::shared_ptr<Container> popSp;
    std::shared_ptr<PopupSpClass> popContentSP;
    std::shared_ptr<Container> popSuperSp;
    std::shared_ptr<PopupSuperSpClass> popSubercontentSP;

private:
    void computeScale();
    void buildStage();
    void listen();
    void buildFooter();

    void changeScene(const std::string& scene);
    void makePop(const std::string& scene);
    void makeSuperPop(const Record& obj);
    void routerCommand(const Record& obj);
    void terminateLoading();
    void internetError();
    void changeLoginState();

    void closePop();
    void closeSuperPop();
    void closeBoth();
    void backKeyToPopOrScene();
    void backKeyToScene();
    // A follow-up event Main sends to itself, handled before the caller goes on.
    void sendSelf(const RouterEvent& event);

    Platform& platform_;
    // The stage the game listens on; the game may end after it.
    std::weak_ptr<DisplayObject> stage_;
    ExchangeKeeper exchanges_;
    bool built_ = false;
    ListenerId resizeListener_ = 0;
    std::vector<ListenerId> stageListeners_;
    std::map<std::string, std::function<void(const Record&)>> commands_;
};

} // namespace velmira
