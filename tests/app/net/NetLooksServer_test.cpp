#include "ServerScene.h"

#include "net/GalleryBlockRequest.h"

namespace velmira::test {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* LOOK = "0#3,5,0,0#2,0,1#0,4,0,0,0";

class LookScenes : public ServerScene {};

TEST_F(LookScenes, SaveListEnterShowWithdrawAndDelete) {
    join("mina", "pass1", 42);
    CONFIG::DATA_OBJ = Record{{"saveData", LOOK}, {"goodTitle", "Sorvane"}, {"goodNo", 1LL}};
    log.events.clear();
    load("NEW_DRESS_ROOM_INFO");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE NEW_DRESS_ROOM_UPDATE_DATA"});
    EXPECT_EQ(game.superType(), "RESET_DRESS");
    EXPECT_EQ(alertText(), MESSAGE::NEW_DRESS_ROOM_UPDATE_INFO_OK);
    game.back();

    log.events.clear();
    load("MY_ROOM_DATA_LOADING");
    EXPECT_EQ(log.summary(), (Lines{"CHANGE_MAINSP_CONTENTSP MY_ROOM", "TERMINATE_LOADING "}));
    EXPECT_EQ(Quorin_Util::APP_SCENE, "MY_ROOM");
    EXPECT_EQ(game.superType(), "");
    ASSERT_TRUE(CONFIG::DRESS_TEMP_OBJ);
    ASSERT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr.size(), 1u);
    EXPECT_EQ(CONFIG::DRESS_TEMP_OBJ->listTotal, 1);
    const LookRecord mine = CONFIG::DRESS_TEMP_OBJ->listObjArr[0];
    EXPECT_EQ(mine.memberID, "mina");
    EXPECT_EQ(mine.memberFlag, 42);
    EXPECT_EQ(mine.fashionShowBool, 0);
    EXPECT_EQ(mine.saveData, LOOK);
    EXPECT_EQ(mine.upArea, (std::vector<std::string>{"3", "5", "0", "0"}));
    EXPECT_EQ(mine.velmiraName, "Sorvane");
    EXPECT_EQ(mine.mobile, 1);

    focus(mine);
    log.events.clear();
    load("ATTEND_SHOW_LOADING");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE ATTEND_SHOW_UPDATE_DATA"});

    CONFIG::VELMIRA_FASHION_SHOW_INDEX = 1;
    log.events.clear();
    load("FASHION_SHOW_DATA_LOADING");
    EXPECT_EQ(log.summary(), (Lines{"CHANGE_MAINSP_CONTENTSP FASHION_SHOW", "TERMINATE_LOADING "}));
    ASSERT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr.size(), 1u);
    const LookRecord shown = CONFIG::DRESS_TEMP_OBJ->listObjArr[0];
    EXPECT_EQ(shown.memberID, "mina");
    EXPECT_EQ(shown.fashionShowBool, 1);
    EXPECT_FALSE(std::isnan(shown.velmiraListNo));
    EXPECT_EQ(shown.saveData, LOOK);

    focus(mine);
    log.events.clear();
    load("ATTEND_NO_SHOW_LOADING");
    EXPECT_EQ(log.summary(), Lines{"RE_INPUT_KEY_MOUSE ATTEND_SHOW_NO_UPDATE_DATA"});
    load("FASHION_SHOW_DATA_LOADING");
    EXPECT_TRUE(CONFIG::DRESS_TEMP_OBJ->listObjArr.empty());
    EXPECT_EQ(CONFIG::DRESS_TEMP_OBJ->listTotal, 0);

    // A deleted look: the router loads the my room again, now empty.
    focus(mine);
    log.events.clear();
    load("DELETE_MY_LIST");
    EXPECT_EQ(log.summary(), (Lines{"RE_INPUT_KEY_MOUSE DELETE_MY_LIST_DATA",
                                    "CHANGE_MAINSP_CONTENTSP MY_ROOM", "TERMINATE_LOADING "}));
    EXPECT_TRUE(CONFIG::DRESS_TEMP_OBJ->listObjArr.empty());
}

TEST_F(LookScenes, BackKeyDuringAListDropsTheSwitchButTheListArrives) {
    join("mina", "pass1");
    CONFIG::DATA_OBJ = Record{{"saveData", LOOK}, {"goodTitle", "Sorvane"}, {"goodNo", 1LL}};
    load("NEW_DRESS_ROOM_INFO");
    game.back();
    CONFIG::DRESS_TEMP_OBJ.reset();
    log.events.clear();
    startLoading(game, "MY_ROOM_DATA_LOADING");
    game.back();
    EXPECT_EQ(game.superType(), "");
    ASSERT_TRUE(settle(game));
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(Quorin_Util::APP_SCENE, "INDEX");
    EXPECT_EQ(game.sceneClass(), "Index");
    ASSERT_TRUE(CONFIG::DRESS_TEMP_OBJ);
    EXPECT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr.size(), 1u);
}

TEST_F(LookScenes, GalleryBlocksPageThroughALongList) {
    join("mina", "pass1");
    for (int i = 0; i < 103; ++i) {
        CONFIG::DATA_OBJ = Record{{"saveData", "0#" + std::to_string(i % 10) + ",0,0,0#0,0,0#0,0,0,0,0"},
                                  {"goodTitle", "Sorvane"},
                                  {"goodNo", 1LL}};
        load("NEW_DRESS_ROOM_INFO");
        game.back();
    }
    GalleryBlockRequest block;
    std::vector<double> results;
    std::optional<LookList> second;
    block.sendMyList(
        "mina", 100,
        [&](double result, const std::optional<LookList>& looks) {
            results.push_back(result);
            second = looks;
        },
        [] { ADD_FAILURE() << "the block request failed"; });
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(results, std::vector<double>{0});
    ASSERT_TRUE(second);
    EXPECT_EQ(second->listObjArr.size(), 3u);
    EXPECT_EQ(second->listTotal, 103);
    EXPECT_FALSE(CONFIG::DRESS_TEMP_OBJ.has_value()) << "block requests leave the shared list alone";

    // A newer block request lets go of the one before.
    std::vector<double> starts;
    block.sendMyList(
        "mina", 0, [&](double, const std::optional<LookList>&) { starts.push_back(0); }, [] {});
    block.sendMyList(
        "mina", 100, [&](double, const std::optional<LookList>&) { starts.push_back(100); }, [] {});
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(starts, std::vector<double>{100});

    // A gallery stays on the stage, so both reports of one broken connection reach it.
    CONFIG::setContentsURL("http://127.0.0.1:1");
    int failures = 0;
    block.sendMyList(
        "mina", 0, [](double, const std::optional<LookList>&) {}, [&failures] { ++failures; });
    settle(game);
    EXPECT_EQ(failures, 2);
}

} // namespace
} // namespace velmira::test
