#include "NetHarness.h"

#include "net/GalleryBlockRequest.h"
#include "net/JoinCancelRequest.h"
#include "net/LoadingExchange.h"
#include "state/MESSAGE.h"

#include <gtest/gtest.h>

namespace velmira::test {
namespace {

using Vars = std::map<std::string, std::string>;

constexpr const char* SAVE_DATA = "0#1,0,0,0#0,0,0#0,0,0,0,0";

class RequestRecording : public ::testing::Test {
protected:
    void SetUp() override {
        CONFIG::setContentsURL(server.baseUrl());
        logIn();
    }

    void logIn() {
        CONFIG::USER_ID = "me";
        CONFIG::USER_PASS_0 = "secret1";
        CONFIG::USER_PASS_1 = "secret1";
        CONFIG::USER_EMAIL = "me@x.io";
        CONFIG::USER_FLAG = 12;
        CONFIG::USER_TOKEN = "tok-1";
        CONFIG::RESET_DATA("kim#", "5#", "", "");
        CONFIG::VELMIRA_FASHION_SHOW_INDEX = 1;
    }

    void run(const std::string& type) {
        server.forget();
        startLoading(game, type);
        ASSERT_TRUE(settle(game));
    }

    RecordingServer server;
    ShellGame game;
};

void expectExactly(const ReceivedRequest& request, const std::string& endpoint, const Vars& expected,
                   const std::string& what) {
    EXPECT_EQ(request.path, "/4_velmira/" + endpoint) << what;
    std::vector<std::string> names = request.names;
    std::sort(names.begin(), names.end());
    std::vector<std::string> expectedNames;
    for (const auto& [name, value] : expected) {
        expectedNames.push_back(name);
    }
    EXPECT_EQ(names, expectedNames) << what << ": each variable once, no others";
    EXPECT_EQ(Vars(request.vars.begin(), request.vars.end()), expected) << what;
}

struct LoadingCase {
    std::string type;
    Record dataObj;
    std::string endpoint;
    Vars vars;
};

TEST_F(RequestRecording, EveryLoadingTypeSendsExactlyItsVariables) {
    const Record newLook{{"saveData", SAVE_DATA}, {"goodTitle", "Sorvane"}, {"goodNo", 1LL}};
    const Record focusedLook{{"saveData", SAVE_DATA},
                             {"goodTitle", "Sorvane"},
                             {"goodNo", "01"},
                             {"listNo", 17LL},
                             {"mobile", 1LL}};
    const Record vote{{"memberID", "you"}, {"velmiraListNo", 88LL}, {"pointValue", 4LL}};
    const Vars app{{"APPNAME", "quorin_velmira"}};
    auto with = [&app](Vars more, bool token) {
        more.insert(app.begin(), app.end());
        if (token) {
            more["TOKEN"] = "tok-1";
        }
        return more;
    };
    const Vars list{{"ID", "me"}, {"FASHION_SHOW_INDEX", "1"}, {"STARTINDEX", "0"}, {"LIMITINDEX", "100"}};
    const Vars look{{"ID", "me"},   {"LIST_NO", "17"},         {"VELMIRA_SAVEDATA", SAVE_DATA},
                    {"FLAG", "12"}, {"GOOD_TITLE", "Sorvane"}, {"GOOD_NO", "1"}};
    auto plus = [](Vars base, const Vars& more) {
        for (const auto& [name, value] : more) {
            base[name] = value;
        }
        return base;
    };

    const LoadingCase cases[] = {
        {"JOIN_IDPASS_COMPARE", {}, "compareinfo.php", with({{"ID", "me"}}, false)},
        {"JOIN_COMPLETE",
         {},
         "insertinfo.php",
         with({{"ID", "me"}, {"PASS", "secret1"}, {"FLAG", "12"}, {"EMAIL", "me@x.io"}}, false)},
        {"LOGIN_IDPASS_COMPARE", {}, "login.php", with({{"ID", "me"}, {"PASS", "secret1"}}, false)},
        {"FIND_ID", {}, "findid.php", with({{"EMAIL", "me@x.io"}}, false)},
        {"FIND_PASS", {}, "findpass.php", with({{"EMAIL", "me@x.io"}}, false)},
        {"CHANGE_PASS_LOADING",
         {},
         "set_change_my_pass.php",
         with({{"ID", "me"}, {"PASS", "secret1"}}, true)},
        {"CHANGE_EMAIL_LOADING",
         {},
         "set_change_my_email.php",
         with({{"ID", "me"}, {"EMAIL", "me@x.io"}}, true)},
        {"NEW_DRESS_ROOM_INFO", newLook, "new_dress_room_update_info.php",
         with({{"ID", "me"},
               {"SAVEDATA", SAVE_DATA},
               {"FLAG", "12"},
               {"SHOW_BOOL", "0"},
               {"GOODS_TITLE", "Sorvane"},
               {"GOODS_NO", "1"},
               {"MOBILE", "1"}},
              true)},
        {"MY_ROOM_DATA_LOADING", {}, "get_my_image_thumb_list_AIR.php", with(list, false)},
        {"FRIEND_ROOM_DATA_LOADING",
         {{"memberID", "you"}},
         "get_my_image_thumb_list_AIR.php",
         with(plus(list, {{"ID", "you"}}), false)},
        {"FASHION_SHOW_DATA_LOADING",
         {},
         "get_fashionshow_image_thumb_list.php",
         with(plus(list, {{"DATATYPE", "1"}}), false)},
        {"ATTEND_SHOW_LOADING", focusedLook, "set_attend_image.php",
         with(plus(look, {{"MOBILE", "1"}, {"SHOW_BOOL", "1"}}), true)},
        {"ATTEND_NO_SHOW_LOADING", focusedLook, "set_attend_image_no.php",
         with(plus(look, {{"SHOW_BOOL", "0"}}), true)},
        {"DELETE_MY_LIST", focusedLook, "set_delete_my_list.php",
         with(plus(look, {{"SHOW_BOOL", "0"}}), true)},
        {"ADD_POINT_LOADING", vote, "set_fashionshow_point_add.php",
         with({{"ID", "me"},
               {"ADDED_POINT_USER_ID", "you"},
               {"VELMIRA_LIST_NO", "88"},
               {"CHECKED_POINT_LIST", "5#88#"},
               {"ADD_POINT_VALUE", "4"}},
              true)},
        {"FRIEND_REQUIRE_LOADING",
         {{"memberID", "you"}},
         "set_fashionshow_friend_add.php",
         with({{"ID", "me"}, {"ADDED_USER_ID", "you"}}, true)},
    };
    for (const auto& c : cases) {
        logIn();
        CONFIG::DATA_OBJ = c.dataObj;
        run(c.type);
        const auto received = server.received();
        // A deleted look makes the router load the my room again.
        ASSERT_EQ(received.size(), c.type == "DELETE_MY_LIST" ? 2u : 1u) << c.type;
        expectExactly(received[0], c.endpoint, c.vars, c.type);
    }
}

TEST_F(RequestRecording, FriendActionsSendTheRefreshThenTheSixLists) {
    server.reply("get_friend_data.php", "result=0&friend=kim%23&checkedPointList=&friendTemp=you%23"
                                        "&friendTempRequest=you%23&yourfriend=lee%23&yourfriendTemp=me%23"
                                        "&yourfriendTempRequest=me%23");
    struct Case {
        std::string type;
        long long friendValue;
        Vars lists;
    };
    // Delete and cancel send the same lists.
    const Vars bothTakenOut{{"USER_FRIEND_DATA", "kim#"}, {"USER_FRIEND_TEMP", ""},
                            {"USER_FRIEND_REQUEST", ""},  {"FRIEND_DATA", "lee#"},
                            {"FRIEND_TEMP", ""},          {"FRIEND_REQUEST", ""}};
    const Case cases[] = {
        {"FRIEND_ACCEPT_LOADING",
         0,
         {{"USER_FRIEND_DATA", "kim#you#"},
          {"USER_FRIEND_TEMP", ""},
          {"USER_FRIEND_REQUEST", ""},
          {"FRIEND_DATA", "lee#me#"},
          {"FRIEND_TEMP", ""},
          {"FRIEND_REQUEST", ""}}},
        {"FRIEND_DEFUSE_LOADING",
         1,
         {{"USER_FRIEND_DATA", "kim#"},
          {"USER_FRIEND_TEMP", ""},
          {"USER_FRIEND_REQUEST", "you#"},
          {"FRIEND_DATA", "lee#"},
          {"FRIEND_TEMP", "me#"},
          {"FRIEND_REQUEST", ""}}},
        {"FRIEND_DELETE_LOADING", 2, bothTakenOut},
        {"FRIEND_CANCEL_LOADING", 3, bothTakenOut},
    };
    for (const auto& c : cases) {
        logIn();
        CONFIG::DATA_OBJ = Record{{"memberID", "you"}, {"friendValue", c.friendValue}};
        run(c.type);
        const auto received = server.received();
        ASSERT_EQ(received.size(), 2u) << c.type;
        expectExactly(
            received[0], "get_friend_data.php",
            {{"APPNAME", "quorin_velmira"}, {"TOKEN", "tok-1"}, {"ID", "me"}, {"ADDED_USER_ID", "you"}},
            c.type);
        Vars update = c.lists;
        update.insert(
            {{"APPNAME", "quorin_velmira"}, {"TOKEN", "tok-1"}, {"USER_ID", "me"}, {"FRIEND_ID", "you"}});
        expectExactly(received[1], "set_fashionshow_friend_accepte.php", update, c.type);
    }
}

TEST_F(RequestRecording, GalleryBlocksAndTheJoinCancelSendTheirVariables) {
    server.reply(
        "get_fashionshow_image_thumb_list.php",
        "result=0&listTotal=201&myThumbImageList=" +
            FormCodec::escape("9quorin_velmirakimquorin_velmira3quorin_velmira0#1,0,0,0#0,0,0#0,0,0,0,0"
                              "quorin_velmira44quorin_velmiracomplete"));
    GalleryBlockRequest show;
    GalleryBlockRequest friendRoom;
    std::optional<LookList> looks;
    show.sendShowList(
        2, 200, [&](double, const std::optional<LookList>& got) { looks = got; }, [] {});
    friendRoom.sendMyList(
        "you", 100, [](double, const std::optional<LookList>&) {}, [] {});
    JoinCancelRequest::send("mina");
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(JoinCancelRequest::pending(), 0);

    auto received = server.received();
    ASSERT_EQ(received.size(), 3u);
    std::sort(received.begin(), received.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
    expectExactly(received[0], "cancel_register_member.php", {{"APPNAME", "quorin_velmira"}, {"ID", "mina"}},
                  "join cancel");
    expectExactly(received[1], "get_fashionshow_image_thumb_list.php",
                  {{"APPNAME", "quorin_velmira"},
                   {"ID", "me"},
                   {"FASHION_SHOW_INDEX", "1"},
                   {"STARTINDEX", "200"},
                   {"LIMITINDEX", "100"},
                   {"DATATYPE", "2"}},
                  "show block");
    expectExactly(received[2], "get_my_image_thumb_list_AIR.php",
                  {{"APPNAME", "quorin_velmira"},
                   {"ID", "you"},
                   {"FASHION_SHOW_INDEX", "1"},
                   {"STARTINDEX", "100"},
                   {"LIMITINDEX", "100"}},
                  "friend room block");
    ASSERT_TRUE(looks.has_value());
    ASSERT_EQ(looks->listObjArr.size(), 1u);
    EXPECT_EQ(looks->listObjArr[0].velmiraListNo, 44);
    EXPECT_EQ(looks->listTotal, 201);
    EXPECT_EQ(game.superType(), "") << "the join cancel reports nothing";
}

TEST_F(RequestRecording, LeavingTheFlagStepCancelsTheJoinForItsId) {
    CONFIG::USER_INFO_INIT();
    CONFIG::USER_ID = "mina";
    CONFIG::USER_EMAIL = "mina@x.io";
    auto flagHost = Father::create<PopupSpClass>("FLAG");
    game.main->popSp->addChild(flagHost);
    flagHost->backKeyFN();
    EXPECT_EQ(CONFIG::USER_ID, "");
    EXPECT_EQ(CONFIG::USER_EMAIL, "");
    ASSERT_TRUE(settle(game));
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    expectExactly(received[0], "cancel_register_member.php", {{"APPNAME", "quorin_velmira"}, {"ID", "mina"}},
                  "join cancel");
    EXPECT_EQ(game.superType(), "");
}

TEST_F(RequestRecording, BlankAndUnknownTypesSendNothingAndStayUp) {
    for (const std::string type : {"BLANK_LOADING", "NOT_A_LOADING"}) {
        run(type);
        EXPECT_TRUE(server.received().empty()) << type;
    }
    // The unknown type has no popup at all; the blank one stays until something replaces it.
    startLoading(game, "BLANK_LOADING");
    settle(game);
    EXPECT_EQ(game.superType(), "BLANK_LOADING");
    EXPECT_EQ(game.count("Pop_LoadingClass"), 1);
}

TEST(LoadingTypes, TheSecondLayerHostKnowsExactlyTheLoadingTypes) {
    using Kind = PopupSuperSpClass::Kind;
    for (const char* type : {"JOIN_IDPASS_COMPARE",
                             "JOIN_COMPLETE",
                             "LOGIN_IDPASS_COMPARE",
                             "FIND_ID",
                             "FIND_PASS",
                             "CHANGE_PASS_LOADING",
                             "CHANGE_EMAIL_LOADING",
                             "NEW_DRESS_ROOM_INFO",
                             "MY_ROOM_DATA_LOADING",
                             "FRIEND_ROOM_DATA_LOADING",
                             "FASHION_SHOW_DATA_LOADING",
                             "ATTEND_SHOW_LOADING",
                             "ATTEND_NO_SHOW_LOADING",
                             "DELETE_MY_LIST",
                             "ADD_POINT_LOADING",
                             "FRIEND_REQUIRE_LOADING",
                             "FRIEND_ACCEPT_LOADING",
                             "FRIEND_DEFUSE_LOADING",
                             "FRIEND_DELETE_LOADING",
                             "FRIEND_CANCEL_LOADING",
                             "BLANK_LOADING"}) {
        EXPECT_EQ(PopupSuperSpClass::kindOf(type), Kind::Loading) << type;
        const bool unconfirmed =
            std::string(type) == "JOIN_IDPASS_COMPARE" || std::string(type) == "LOGIN_IDPASS_COMPARE";
        EXPECT_EQ(LoadingExchange::sendsUnconfirmedId(type), unconfirmed) << type;
    }
    for (const char* other : {"NOT_A_LOADING", "ALERT", "DELETE_DRESS", "REQUIRE_DED_FRIEND", ""}) {
        EXPECT_NE(PopupSuperSpClass::kindOf(other), Kind::Loading) << other;
    }
}

TEST_F(RequestRecording, DebugLinesStandAsTheyAre) {
    server.reply("get_my_image_thumb_list_AIR.php", "result=3");
    server.reply("set_attend_image.php", "result=3");
    server.reply("get_friend_data.php", "result=0&friend=&checkedPointList=&friendTemp=&friendTempRequest="
                                        "&yourfriend=&yourfriendTemp=&yourfriendTempRequest=me%23");
    server.reply("set_fashionshow_friend_accepte.php", "result=4");
    struct Case {
        std::string type;
        Record dataObj;
        std::string lines;
    };
    const Case cases[] = {
        {"FRIEND_ROOM_DATA_LOADING",
         {{"memberID", "you"}},
         "ths.checkType : FRIEND_ROOM_DATA_LOADING\n서버 코드 오류\n"},
        {"ATTEND_SHOW_LOADING", {{"listNo", 3LL}}, "ths.checkType : ATTEND_SHOW_LOADING\n서버 코드 오류\n"},
        {"MY_ROOM_DATA_LOADING", {}, "ths.checkType : MY_ROOM_DATA_LOADING\n"},
        {"FRIEND_CANCEL_LOADING",
         {{"memberID", "you"}, {"friendValue", 3LL}},
         "ths.checkType : FRIEND_CANCEL_LOADING\nsendData.USER_FRIEND_TEMP : \n"},
    };
    for (const auto& c : cases) {
        CONFIG::DATA_OBJ = c.dataObj;
        ::testing::internal::CaptureStderr();
        run(c.type);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.lines) << c.type;
        // Code 3, and codes without a branch, leave the loading popup up.
        EXPECT_EQ(game.superType(), c.type);
    }
}

TEST_F(RequestRecording, CancelDebugLineShowsTheReceivedListSent) {
    CONFIG::RESET_DATA("", "", "lee#you#park#", "you#");
    server.reply("get_friend_data.php", "result=0&friend=&checkedPointList=&friendTemp=lee%23you%23park%23"
                                        "&friendTempRequest=you%23&yourfriend=&yourfriendTemp=me%23"
                                        "&yourfriendTempRequest=");
    CONFIG::DATA_OBJ = Record{{"memberID", "you"}, {"friendValue", 3LL}};
    ::testing::internal::CaptureStderr();
    startLoading(game, "FRIEND_CANCEL_LOADING");
    settle(game);
    const std::string lines = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(lines.find("sendData.USER_FRIEND_TEMP : lee#park#\n"), std::string::npos) << lines;
    EXPECT_EQ(game.superType(), "REQUIRE_FRIEND_CANCEL_COMPLETE");
}

TEST_F(RequestRecording, FriendActionKeepsTheOtherPlayerItBeganWith) {
    server.reply("get_friend_data.php",
                 "result=0&friend=you%23&checkedPointList=&friendTemp=&friendTempRequest="
                 "&yourfriend=me%23&yourfriendTemp=&yourfriendTempRequest=");
    CONFIG::DATA_OBJ = Record{{"memberID", "you"}, {"friendValue", 2LL}};
    server.forget();
    startLoading(game, "FRIEND_DELETE_LOADING");
    game.back();
    // The player goes on to score someone else's look before the refresh answers.
    CONFIG::DATA_OBJ = Record{{"memberID", "third"}, {"velmiraListNo", 9LL}};
    ASSERT_TRUE(settle(game));
    const auto received = server.received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1].vars.at("FRIEND_ID"), "you");
    EXPECT_EQ(received[1].vars.at("FRIEND_DATA"), "");
    EXPECT_EQ(received[1].vars.at("USER_FRIEND_DATA"), "");
    EXPECT_EQ(game.superType(), "");
}

TEST_F(RequestRecording, RepliesThatAreNotWhatTheyShouldBeNeverCrash) {
    const std::string bigJunk(4 << 20, 'x');
    const char nonText[] = "result\0=0\xff\xfe&listTotal=\x80";
    const std::string truncated = "result=0&listTotal=3&myThumbImageList=" +
                                  FormCodec::escape("1quorin_velmirakimquorin_velmira0quorin_velmiracomplete"
                                                    "2quorin_velmiraleequorin_velmiracompl");
    struct Case {
        const char* what;
        std::string body;
        bool switches;
        std::size_t looks;
    };
    const Case cases[] = {
        {"an HTML page", "<html><body>502 Bad Gateway</body></html>", false, 0},
        {"four megabytes of junk", bigJunk, false, 0},
        {"broken escapes", "result=%G0&%%%=&&=&myThumbImageList=%", false, 0},
        {"bytes that are not text", std::string(nonText, sizeof nonText - 1), false, 0},
        {"truncated records", truncated, true, 1},
        {"four megabytes of separators",
         "result=0&listTotal=1&myThumbImageList=" +
             [] {
                 std::string list;
                 while (list.size() < (4u << 20)) {
                     list += "quorin_velmira";
                 }
                 return list + "quorin_velmiracomplete";
             }(),
         true, 1},
    };
    for (const auto& c : cases) {
        server.reply("get_my_image_thumb_list_AIR.php", c.body);
        startLoading(game, "MY_ROOM_DATA_LOADING");
        ASSERT_TRUE(settle(game, 20000)) << c.what;
        ASSERT_TRUE(CONFIG::DRESS_TEMP_OBJ.has_value()) << c.what;
        EXPECT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr.size(), c.looks) << c.what;
        EXPECT_EQ(Quorin_Util::APP_SCENE == "MY_ROOM", c.switches) << c.what;
        if (!c.switches) {
            EXPECT_EQ(game.superType(), "MY_ROOM_DATA_LOADING") << c.what;
            game.back();
            EXPECT_EQ(game.superType(), "") << c.what;
        }
        CONFIG::DRESS_TEMP_OBJ.reset();
        Quorin_Util::APP_SCENE = "INDEX";
    }
}

TEST_F(RequestRecording, SuccessRepliesCarryTheirValuesIntoSharedState) {
    server.reply("login.php", "result=0&email=me%40x.io&flag=&friend=kim%23lee%23&checkedPointList=7%23"
                              "&friendTemp=park%23&friendTempRequest=&token=fresh-token");
    CONFIG::USER_INFO_INIT();
    CONFIG::USER_ID = "me";
    CONFIG::USER_PASS_0 = "secret1";
    run("LOGIN_IDPASS_COMPARE");
    EXPECT_EQ(CONFIG::USER_TOKEN, "fresh-token");
    EXPECT_EQ(CONFIG::USER_FLAG, 0) << "an empty flag reads as 0";
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR, (std::vector<std::string>{"kim", "lee"}));
    EXPECT_EQ(CONFIG::USER_CHECKED_POINT_LIST_ARR, (std::vector<std::string>{"7"}));
    EXPECT_EQ(CONFIG::USER_FRIEND_ARR_TEMP, (std::vector<std::string>{"park"}));

    server.reply("set_fashionshow_point_add.php", "result=0&friend=&checkedPointList=7%2388%23&friendTemp="
                                                  "&friendTempRequest=&newTotalPoint=&newTotalVote=");
    CONFIG::DATA_OBJ = Record{{"memberID", "you"}, {"velmiraListNo", 88LL}, {"pointValue", 5LL}};
    run("ADD_POINT_LOADING");
    EXPECT_EQ(server.received()[0].vars.at("TOKEN"), "fresh-token");
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalPoint"), 0);
    EXPECT_EQ(CONFIG::DATA_OBJ.integer("newTotalVote"), 0);
    EXPECT_EQ(CONFIG::USER_CHECKED_POINT_LIST_ARR, (std::vector<std::string>{"7", "88"}));

    CONFIG::USER_INFO_INIT();
    EXPECT_EQ(CONFIG::USER_TOKEN, "");
}

} // namespace
} // namespace velmira::test
