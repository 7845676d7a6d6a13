/*
 * Builds the game's layers on the stage and turns the events that contents send into scene
 * changes, popups and login state updates. start() reads the stage size, and buildStage() runs at
 * once or on the first resize. The listeners pass each event's Record on; routerCommand() looks
 * its scene name up in commands_, whose entries close one or both popup layers and then act, often
 * by sending Main another event. Closing a popup does not move the back key, so paths that end on
 * the scene or the first popup hand it back explicitly.
 */
#include "shell/Main.h"

#include "dressroom/DressRoom.h"
#include "galleries/FashionShow.h"
#include "galleries/FriendRoom.h"
#include "galleries/MyRoom.h"
#include "platform/backend/Platform.h"
#include "platform/display/EventNames.h"
#include "platform/display/Stage.h"
#include "popups/PopupSpClass.h"
#include "popups/PopupSuperSpClass.h"
#include "screens/About.h"
#include "screens/Index.h"
#include "screens/MoreApps.h"
#include "shell/UserLoginStateClass.h"
#include "state/CONFIG.h"
#include "state/MESSAGE.h"
#include "toolkit/Father.h"
#include "toolkit/Quorin_Util.h"
#include "toolkit/RouterEvent.h"
#include "toolkit/SoundClass.h"
#include "toolkit/UserEvent.h"

namespace velmira {

namespace {

using SceneFactory = std::function<std::shared_ptr<Father>()>;

// Holds factories rather than scenes, so each change of scene builds a new one and no state is
// kept inside the old.
const std::map<std::string, SceneFactory>& sceneTable() {
    static const std::map<std::string, SceneFactory> table = {
        {"INDEX", [] { return Father::create<Index>(); }},
        {"DRESS_ROOM", [] { return Father::create<DressRoom>(); }},
        {"MORE_APPS", [] { return Father::create<MoreApps>(); }},
        {"ABOUT", [] { return Father::create<About>(); }},
        {"MY_ROOM", [] { return Father::create<MyRoom>(); }},
        {"FASHION_SHOW", [] { return Father::create<FashionShow>(); }},
        {"FRIEND_ROOM", [] { return Father::create<FriendRoom>(); }},
    };
    return table;
}

// Turns the scene name of a MAKE_POP event into the type the popup is made with. Only ID differs
// from its type; the other names map to themselves.
const std::map<std::string, std::string>& popTypeTable() {
    static const std::map<std::string, std::string> table = {
        {"ID", "LGOIN_ID"},
        {"JOIN", "JOIN"},
        {"FLAG", "FLAG"},
        {"FIND", "FIND"},
        {"CHANGE_PASS", "CHANGE_PASS"},
        {"CHANGE_EMAIL", "CHANGE_EMAIL"},
        {"POINT", "POINT"},
        {"FRIEND_LIST_SHOW", "FRIEND_LIST_SHOW"},
        {"LOGOUT", "LOGOUT"},
        {"EXIT", "EXIT"},
    };
    return table;
}

// Null for an event of another class; listen() then gives its handler an empty Record.
const UserEvent* asUserEvent(Event& event) {
    return dynamic_cast<const UserEvent*>(&event);
}

// The content leaves its layer with its child clips released; whoever still holds it sees it detached.
template <class Content> void closeLayer(std::shared_ptr<Content>& content, Container& layer) {
    if (!content) {
        return;
    }
    // Emptied before the removal, so code that runs during it already finds no content here. The
    // local pointer keeps the object alive until the layer has let go of it.
    std::shared_ptr<Content> closing = std::move(content);
    content.reset();
    closing->removeChildren();
    layer.removeChild(closing.get());
}

} // namespace

// Needs no stage yet: it sets the platform and fills the command table. Texts given to alertOf()
// are copied now, while the other handlers read theirs when the command runs.
Main::Main(Platform& platform) : platform_(platform) {
    setName("Main");
    Quorin_Util::PLATFORM = &platform_;

    // Closes both layers before the handler runs, so a popup the handler opens is not closed
    // again. The handler is held by value because it outlives the constructor.
    auto closeBothThen = [this](std::function<void(const Record&)> then) {
        return [this, then](const Record& obj) {
            closeBoth();
            then(obj);
        };
    };
    // Closes the second layer alone: after LOGIN_PASS_FAIL, a popup open in the first layer stays
    // there under the alert.
    auto closeSecondThen = [this](std::function<void(const Record&)> then) {
        return [this, then](const Record& obj) {
            closeSuperPop();
            then(obj);
        };
    };
    auto alertOf = [this](const std::string& text) {
        return [this, text](const Record&) { sendSelf(router::alert(text)); };
    };
    // Runs one Father method on the current scene and then gives it the back key. Its users all
    // close both popups first, so no popup should hold the key by then.
    auto sceneHook = [this](void (Father::*hook)()) {
        return [this, hook](const Record&) {
            if (contentSP) {
                ((*contentSP).*hook)();
            }
            backKeyToScene();
        };
    };

    // Keyed by the scene name of a RE_INPUT_KEY_MOUSE event. LOGIN_OK, for example, closes both
    // layers, opens an alert in the second and then updates the login buttons.
    commands_ = {
        {"LOGIN_OK", closeBothThen([this](const Record&) {
             sendSelf(router::alert(MESSAGE::MEMBER_LOGIN_OK));
             changeLoginState();
         })},
        {"LOGIN_ID_NONE", closeSecondThen(alertOf(MESSAGE::MEMBER_LOGIN_ID_NONE))},
        {"LOGIN_PASS_FAIL", closeSecondThen(alertOf(MESSAGE::MEMBER_LOGIN_PASS_FAIL))},
        {"FIND_ID_OK", closeSecondThen([this](const Record& obj) {
             sendSelf(router::alert(MESSAGE::FIND_ID_OK(obj.text(key::id))));
         })},
        {"FIND_ID_FAIL", closeSecondThen(alertOf(MESSAGE::FIND_ID_FAIL))},
        {"FIND_PASS_OK",
         closeSecondThen([this](const Record&) { sendSelf(router::alert(MESSAGE::FIND_PASS_OK())); })},
        {"FIND_PASS_FAIL", closeSecondThen(alertOf(MESSAGE::FINDE_PASS_FAIL))},
        {"RE_INPUT_ID", closeSecondThen(alertOf(MESSAGE::ID_COMPARE_TRUE))},
        {"REGISTER_FLAG", closeSecondThen([this](const Record&) { sendSelf(router::pop("FLAG")); })},
        {"REGISTER_OK", closeBothThen([this](const Record&) {
             sendSelf(router::alert(MESSAGE::MEMBER_REGISTER_OK));
             changeLoginState();
         })},
        {"NEW_DRESS_ROOM_UPDATE_DATA", closeSecondThen([this](const Record&) {
             sendSelf(router::confirm("RESET_DRESS", MESSAGE::NEW_DRESS_ROOM_UPDATE_INFO_OK));
         })},
        {"CHANGE_MY_ROOM_GO",
         closeBothThen([this](const Record&) { sendSelf(router::loading("MY_ROOM_DATA_LOADING")); })},
        {"DELETE_MY_LIST_DATA",
         closeBothThen([this](const Record&) { sendSelf(router::loading("MY_ROOM_DATA_LOADING")); })},
        {"CONTENTS_SP_FOCUS_RESET", closeBothThen(sceneHook(&Father::itemResetFN))},
        {"CHANGE_MY_ROOM_GO_INDEX", closeBothThen([this](const Record&) { changeScene("INDEX"); })},
        {"LOGOUT_GO_INDEX", closeBothThen([this](const Record&) {
             // USER_ID is not cleared here: the logged-out buttons appear only if it is already
             // empty when changeLoginState() reads it.
             changeScene("INDEX");
             changeLoginState();
         })},
        {"CHANGE_PASS_COMPLETE", closeSecondThen([this](const Record&) {
             sendSelf(router::alert("CHANGE_PASS_COMPLETE", MESSAGE::CHANGE_MY_PASS));
         })},
        {"CHANGE_EMAIL_COMPLETE", closeSecondThen([this](const Record&) {
             sendSelf(router::alert("CHANGE_EMAIL_COMPLETE", MESSAGE::CHANGE_MY_EMAIL));
         })},
        {"ATTEND_SHOW_UPDATE_DATA", closeBothThen(sceneHook(&Father::resetAttendShowFocusFN))},
        {"ATTEND_SHOW_NO_UPDATE_DATA", closeBothThen(sceneHook(&Father::resetAttendShowFocusFN))},
        {"CONTENTS_SP_FOCUS_ADD_POINT_COMPLETE", closeBothThen(sceneHook(&Father::resetPointFN))},
        {"REFRESH_FRIEND_FUNCTION", closeBothThen([this](const Record&) {
             // With entries in the list the question opens in the second layer; with none nothing
             // opens, so the scene must get the back key.
             if (!CONFIG::USER_FRIEND_ARR_TEMP.empty()) {
                 sendSelf(router::friendRequestQuestion());
             } else {
                 backKeyToScene();
             }
         })},
        {"REFRESH_FRIEND_LIST_WINDOW",
         closeBothThen([this](const Record&) { sendSelf(router::pop("FRIEND_LIST_SHOW")); })},
        {"REFRESH_INETERNET_ERROR_WINDOW", closeBothThen([this](const Record&) {
             // Comes first, so that the new home scene and the login buttons both start from the
             // CONFIG values it leaves.
             CONFIG::USER_INFO_INIT();
             changeScene("INDEX");
             changeLoginState();
         })},
        {"REFRESH_DRESS_ROOM", closeBothThen(sceneHook(&Father::itemResetFN))},
        {"CONTENTS_SP_FOCUS", closeBothThen([this](const Record&) { backKeyToScene(); })},
    };
}

// The stage can outlive Main and its listeners hold a plain this, so they must be removed here.
// The weak pointer tells whether there is still a stage to remove them from.
Main::~Main() {
    std::shared_ptr<DisplayObject> stage = stage_.lock();
    if (!stage) {
        // The stage went first and took the game's listeners with it.
        Quorin_Util::APP_STAGE = nullptr;
    }
    // A back key handler owns the content it serves and could keep it alive after Main.
    Quorin_Util::releaseBackKey();
    if (stage) {
        for (ListenerId id : stageListeners_) {
            stage->removeEventListener(id);
        }
        // The id is 0 unless the resize is still awaited.
        stage->removeEventListener(resizeListener_);
    }
}

void Main::start() {
    Stage* stage = &platform_.stage();
    // A second call on the same stage stops here, so the layers and listeners are not built twice.
    if (Quorin_Util::APP_STAGE == stage) {
        return;
    }
    Quorin_Util::APP_STAGE = stage;
    stage_ = stage->weak_from_this();
    CONFIG::setContentsURL(platform_.serverUrl());
    Quorin_Util::APP_STAGE_WIDTH = stage->stageWidth();
    Quorin_Util::APP_STAGE_HEIGHT = stage->stageHeight();
    CONFIG::VELMIRA_GOODS_NAME = "Sorvane";
    CONFIG::VELMIRA_GOODS_DB_NO = 1;
    Quorin_Util::DRESS_CHAR_INDEX = 0;

    if (Quorin_Util::APP_STAGE_WIDTH == Quorin_Util::DESIGN_800 &&
        Quorin_Util::APP_STAGE_HEIGHT == Quorin_Util::DESIGN_1280) {
        computeScale();
        buildStage();
    } else {
        resizeListener_ = stage->addEventListener(events::Resize, [this](Event&) {
            // Listens for one resize only: a later one would build every layer again. The zeroed
            // id tells the destructor that nothing is left to remove.
            Quorin_Util::APP_STAGE->removeEventListener(resizeListener_);
            resizeListener_ = 0;
            computeScale();
            buildStage();
        });
    }
    platform_.keepAwake(true);
    SoundClass::SOUNDCLASS_INIT();
}

// Must run before buildStage(), as contents read these values while they lay themselves out. At a
// scale of 0.5, DESIGN_80 becomes 40, which is then the step between the login buttons.
void Main::computeScale() {
    Quorin_Util::APP_STAGE_SCALE =
        Quorin_Util::scaleForStage(Quorin_Util::APP_STAGE_WIDTH, Quorin_Util::APP_STAGE_HEIGHT);
    Quorin_Util::DESIGN_80 = 80 * Quorin_Util::APP_STAGE_SCALE;
}

// Listens first, so that events from the first scene find their handlers. The layers are then
// added from back to front: scene, footer, login buttons, first popup, second popup.
void Main::buildStage() {
    listen();
    mainSp = std::make_shared<Container>();
    mainSp->setName("mainSp");
    addChild(mainSp);
    // APP_SCENE names the scene to open with; mainSp must exist by now, since the scene is added
    // to it.
    changeScene(Quorin_Util::APP_SCENE);
    buildFooter();
    logInStateSp = std::make_shared<UserLoginStateClass>();
    addChild(logInStateSp);
    popSp = std::make_shared<Container>();
    popSp->setName("popSp");
    addChild(popSp);
    popSuperSp = std::make_shared<Container>();
    popSuperSp->setName("popSuperSp");
    addChild(popSuperSp);
    built_ = true;
}

void Main::listen() {
    auto on = [this](const char* name, std::function<void(const Record&)> handler) {
        // Drops an earlier listener for the same name, so that one event does not run its handler
        // twice.
        removeEventListeners(name);
        addEventListener(name, [handler](Event& event) {
            const UserEvent* user = asUserEvent(event);
            handler(user ? user->obj() : Record());
        });
    };
    on(router::CHANGE_MAINSP_CONTENTSP, [this](const Record& obj) { changeScene(obj.text(key::scene)); });
    on(router::MAKE_POP, [this](const Record& obj) { makePop(obj.text(key::scene)); });
    on(router::MAKE_SUPER_POP, [this](const Record& obj) { makeSuperPop(obj); });
    on(router::RE_INPUT_KEY_MOUSE, [this](const Record& obj) { routerCommand(obj); });
    on(router::CHANGE_LOGIN_STATE, [this](const Record&) { changeLoginState(); });
    on(router::TERMINATE_LOADING, [this](const Record&) { terminateLoading(); });
    on(router::REQUIRE_DED_FRIEND_POP, [this](const Record&) { sendSelf(router::friendRequestQuestion()); });
    on(router::INTERNET_ERROR, [this](const Record&) { internetError(); });
    on(router::EXIT_APP, [](const Record&) { Quorin_Util::exitApp(); });

    Stage* stage = Quorin_Util::APP_STAGE;
    // The frame rate drops to 1 while the app is inactive and returns to 30 when it is active
    // again. The ids are kept for the destructor.
    stageListeners_.push_back(
        stage->addEventListener(events::Activate, [this](Event&) { platform_.setFrameRate(30); }));
    stageListeners_.push_back(
        stage->addEventListener(events::Deactivate, [this](Event&) { platform_.setFrameRate(1); }));
}

void Main::buildFooter() {
    copyright_Sp = Quorin_Util::makeClip("Copyright");
    copyright_Sp->setName("copyright_Sp");
    if (DisplayObject* logo = copyright_Sp->getChildByName("logo")) {
        // The footer is not moved sideways, so display coordinates serve for its logo: one 100
        // wide on a display of 800 goes to x 350.
        logo->setX((Quorin_Util::APP_STAGE_WIDTH - logo->width()) / 2);
    }
    copyright_Sp->setY(Quorin_Util::APP_STAGE_HEIGHT - copyright_Sp->height());
    addChild(copyright_Sp);
}

// The old scene goes before the new one is made, so two scenes are not held here at once.
void Main::changeScene(const std::string& scene) {
    if (contentSP) {
        // Runs while the scene still has its children, which closeLayer() removes. Index stops its
        // star timer here.
        contentSP->resetResourceFN();
        closeLayer(contentSP, *mainSp);
    }
    Quorin_Util::APP_SCENE = scene;
    auto factory = sceneTable().find(scene);
    if (factory == sceneTable().end()) {
        // An unknown name leaves the layer empty, with the old scene closed and the name already
        // stored in APP_SCENE.
        return;
    }
    auto created = factory->second();
    created->setPosition(0, 0);
    // Set before addChild(), so that anything the scene triggers on being added finds it as the
    // current one.
    contentSP = created;
    mainSp->addChild(created);
}

// Closes the open popup whatever the name, so the layer holds one at most. An unknown name
// therefore closes without opening.
void Main::makePop(const std::string& scene) {
    closePop();
    if (scene == "TERMINATE_POP") {
        backKeyToScene();
        return;
    }
    auto type = popTypeTable().find(scene);
    if (type == popTypeTable().end() || !PopupSpClass::hasContent(type->second)) {
        return;
    }
    popContentSP = Father::create<PopupSpClass>(type->second);
    popSp->addChild(popContentSP);
}

// Works like makePop() for the second layer and leaves the first popup open beneath it.
void Main::makeSuperPop(const Record& obj) {
    closeSuperPop();
    const std::string scene = obj.text(key::scene);
    if (scene == "TERMINATE_SUPER_POP") {
        // The popup underneath, if there is one, comes before the scene in getting the back key.
        backKeyToPopOrScene();
        return;
    }
    // These three names are handled alike; what is shown depends on the type.
    if (scene != "LOADING" && scene != "ALERT" && scene != "ALERT2") {
        return;
    }
    const std::string type = obj.text(key::type);
    if (!PopupSuperSpClass::knows(type)) {
        return;
    }
    popSubercontentSP = Father::create<PopupSuperSpClass>(obj.text(key::desc), type);
    popSuperSp->addChild(popSubercontentSP);
}

// A name without an entry is ignored, and open popups stay as they are.
void Main::routerCommand(const Record& obj) {
    auto command = commands_.find(obj.text(key::scene));
    if (command != commands_.end()) {
        command->second(obj);
    }
}

// The first popup closes too, so the back key can go straight to the scene.
void Main::terminateLoading() {
    closeBoth();
    backKeyToScene();
}

// Both layers are cleared first, so no popup is left under the alert.
void Main::internetError() {
    closeBoth();
    sendSelf(router::alert("INTERNET_ERROR_COMPLETE", MESSAGE::INTERNET_ERROR));
}

// Picks frame 1 for an empty USER_ID and 2 otherwise. Call it after each change of USER_ID, as
// nothing here watches the value.
void Main::changeLoginState() {
    if (logInStateSp) {
        logInStateSp->userLoginNext(CONFIG::USER_ID.empty() ? 1 : 2);
    }
}

// Does nothing when no popup is open. The back key is left alone, so the caller must see to it.
void Main::closePop() {
    closeLayer(popContentSP, *popSp);
}

void Main::closeSuperPop() {
    closeLayer(popSubercontentSP, *popSuperSp);
}

void Main::closeBoth() {
    closePop();
    closeSuperPop();
}

void Main::backKeyToPopOrScene() {
    if (popContentSP) {
        popContentSP->resetbackKeyFN();
    } else {
        backKeyToScene();
    }
}

// Without a scene the key stays with its last handler.
void Main::backKeyToScene() {
    if (contentSP) {
        contentSP->resetbackKeyFN();
    }
}

void Main::sendSelf(const RouterEvent& event) {
    UserEvent::send(*this, event);
}

} // namespace velmira
