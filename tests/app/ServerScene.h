#pragma once

// The game on the headless backend against a real velmira-server on loopback with a fresh SQLite file.

#include "NetHarness.h"
#include "ServerProcess.h"
#include "state/MESSAGE.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velmira::test {

class ServerScene : public ::testing::Test {
protected:
    void SetUp() override {
        char folder[] = "/tmp/velmira-scene-XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        dir_ = folder;
        ASSERT_TRUE(
            server_.start({"--db", "sqlite:" + dir_ + "/velmira.db", "--mail-outbox", dir_ + "/outbox"},
                          dir_ + "/server.log"))
            << "velmira-server did not start; see " << dir_ << "/server.log";
        CONFIG::setContentsURL("http://127.0.0.1:" + std::to_string(server_.port()));
    }
    void TearDown() override {
        // A clean exit also says the server's sanitizers found nothing.
        EXPECT_EQ(server_.terminate(), 0) << "velmira-server's exit; see " << dir_ << "/server.log";
        if (!HasFailure()) {
            std::filesystem::remove_all(dir_);
        }
    }

    // Starts a loading popup as a screen would and lets its requests report.
    void load(const std::string& type) {
        startLoading(game, type);
        ASSERT_TRUE(settle(game)) << type << " never answered";
    }
    // Logged out, as after the logout question, then the account popup's input.
    void typeAccount(const std::string& id, const std::string& pass, const std::string& email = "") {
        CONFIG::USER_INFO_INIT();
        game.sendFromBar("CHANGE_LOGIN_STATE");
        CONFIG::USER_ID = id;
        CONFIG::USER_PASS_0 = pass;
        CONFIG::USER_PASS_1 = pass;
        CONFIG::USER_EMAIL = email;
    }
    // Both join steps, then the success alert is closed.
    void join(const std::string& id, const std::string& pass, double flag = 7) {
        typeAccount(id, pass, id + "@velmira.test");
        load("JOIN_IDPASS_COMPARE");
        CONFIG::USER_FLAG = flag;
        load("JOIN_COMPLETE");
        ASSERT_EQ(alertText(), MESSAGE::MEMBER_REGISTER_OK) << "joining " << id;
        game.back();
    }
    void login(const std::string& id, const std::string& pass) {
        typeAccount(id, pass);
        load("LOGIN_IDPASS_COMPARE");
        ASSERT_EQ(alertText(), MESSAGE::MEMBER_LOGIN_OK) << "logging in " << id;
        game.back();
    }
    // A saved look of the logged-in player, entered in the show; its my-room record.
    LookRecord saveAndEnter(const std::string& saveData) {
        CONFIG::DATA_OBJ = Record{{"saveData", saveData}, {"goodTitle", "Sorvane"}, {"goodNo", 1LL}};
        load("NEW_DRESS_ROOM_INFO");
        game.back();
        load("MY_ROOM_DATA_LOADING");
        const LookRecord look = CONFIG::DRESS_TEMP_OBJ->listObjArr.at(0);
        focus(look);
        load("ATTEND_SHOW_LOADING");
        return look;
    }
    // What the my room puts into DATA_OBJ when it shows a look in its detail view.
    static void focus(const LookRecord& look) {
        CONFIG::DATA_OBJ = Record{{"saveData", look.saveData},
                                  {"goodTitle", look.velmiraName},
                                  {"goodNo", look.velmiraIndex},
                                  {"listNo", static_cast<long long>(look.dbNo)},
                                  {"mobile", static_cast<long long>(look.mobile)}};
    }

    std::string alertText() {
        return game.main->popSubercontentSP ? game.main->popSubercontentSP->desc() : "";
    }
    int loginBarState() { return dynamic_cast<Clip*>(game.in("logInStateSp", "btSet_R"))->currentFrame(); }
    const std::string& dir() const { return dir_; }

private:
    // Stopped in TearDown, where its exit status is checked.
    ServerProcess server_;
    std::string dir_;

protected:
    ShellGame game;
    LoadingLog log{game};
};

} // namespace velmira::test
