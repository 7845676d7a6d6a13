// The galleries against the real content server, filled by the seeder through the server's own protocol.

#include "Seeder.h"
#include "ServerScene.h"
#include "galleries/GalleryCell.h"
#include "galleries/GalleryScene.h"
#include "platform/display/TextField.h"

#include <filesystem>

namespace velmira::test {
namespace {

// Fills the server with seeder commands and compares what the gallery scenes show with what was
// seeded.
class GalleryServerScenes : public ServerScene {
protected:
    // Commands run in the given order, so a player has to come before the looks and friendships
    // that name it.
    void seed(const std::vector<std::string>& lines) {
        seed::Seeder seeder(CONFIG::CONTENTS_URL);
        for (const std::string& line : lines) {
            std::string error;
            ASSERT_TRUE(seeder.run(line, error)) << line << ": " << error;
        }
    }
    // A picture of what a player sees, kept in the test output.
    void shot(const std::string& name) {
        const std::string dir = std::string(VELMIRA_SHOT_OUTPUT) + "/galleries";
        std::filesystem::create_directories(dir);
        std::string error;
        EXPECT_TRUE(game.backend.savePng(dir + "/" + name, error)) << error;
    }
    // Looked up on each call because loading another room replaces the scene; the result is null
    // when the current scene is not a gallery.
    GalleryScene* gallery() { return dynamic_cast<GalleryScene*>(game.main->contentSP.get()); }
    std::string text(const std::string& view, const std::string& name) {
        auto* field = dynamic_cast<TextField*>(game.in(view, name));
        return field ? field->text() : "(none)";
    }
    void arrow(const std::string& name) {
        // The arrow is sought inside the current list view, and settling lets the page load finish
        // before the cells are compared.
        game.tap(game.in(gallery()->listView()->name(), name));
        ASSERT_TRUE(settle(game));
    }
    // Page p holds the looks 8p to 8p + 7 of the list, newest first: the n-th look saved is look n.
    void expectPage(long long page, long long total) {
        GalleryScene& scene = *gallery();
        ASSERT_EQ(scene.paging.listPageNow, page);
        // With 204 looks, page 25 has min(8, 204 - 200) = 4 cells. Its first cell holds look 204 -
        // 1 - 200 = 3 and its last holds look 0, the oldest.
        const long long cells = std::min(8LL, total - 8 * page);
        ASSERT_EQ(static_cast<long long>(scene.listArr.size()), cells) << "page " << page;
        for (long long c = 0; c < cells; ++c) {
            EXPECT_EQ(scene.listArr[c]->dataObj->saveData,
                      seed::Seeder::lookCode(static_cast<int>(total - 1 - (8 * page + c))))
                << "page " << page << " cell " << c;
        }
        // The counter starts at 1 and the page total is rounded up: (204 + 7) / 8 is 26, so the
        // last page reads 26/26.
        EXPECT_EQ(text("MyRoom_List", "countTxt"),
                  std::to_string(page + 1) + "/" + std::to_string((total + 7) / 8));
        EXPECT_EQ(game.superType(), "") << "the loading closed";
    }
};

TEST_F(GalleryServerScenes, TwoHundredAndFourLooksPagedToTheEndAndBack) {
    seed({"player paga pass12 11", "looks paga 204"});
    login("paga", "pass12");
    load("MY_ROOM_DATA_LOADING");
    ASSERT_EQ(game.sceneClass(), "MyRoom");
    expectPage(0, 204);
    // Pages run from 0 to 25, so 25 steps forward reach the last one, which is only half full.
    for (long long page = 1; page < 26; ++page) {
        arrow("next_bt");
        expectPage(page, 204);
    }
    for (long long page = 24; page >= 0; --page) {
        arrow("prev_bt");
        expectPage(page, 204);
        // Going backwards puts the focus on the last cell of the page, next to the looks just
        // left.
        EXPECT_EQ(gallery()->paging.listFocusIndex, 7);
    }
}

TEST_F(GalleryServerScenes, AFriendsRoomAndBackToTheMyRoom) {
    // The entered look is saved last, and since lists run newest first it becomes cell 0, ahead of
    // the two plain ones.
    seed({"player mina pass12 42", "player lena pass12 120", "looks lena 2", "looks lena 1 entered",
          "friends mina lena"});
    login("mina", "pass12");
    // The request takes the friend's name from this shared record, so it has to be set before the
    // load.
    CONFIG::DATA_OBJ = Record{{"memberID", "lena"}};
    load("FRIEND_ROOM_DATA_LOADING");
    ASSERT_EQ(game.sceneClass(), "FriendRoom");
    EXPECT_EQ(text("FriendRoom_List", "friendCountTxt"), "lena");
    EXPECT_EQ(text("FriendRoom_List", "createCountTxt"), "3");
    EXPECT_EQ(text("FriendRoom_Detail", "friendIDTxt"), "lena");
    auto* headerFlag = dynamic_cast<Clip*>(game.in("myFriendCreateMC", "flagMC"));
    ASSERT_NE(headerFlag, nullptr);
    // Flag 120 from the player command is shown on frame 121, one further on, as with garments.
    EXPECT_EQ(headerFlag->currentFrame(), 121);
    GalleryScene& room = *gallery();
    ASSERT_EQ(room.listArr.size(), 3u);
    shot("friend-room-800x1280.png");
    // The newest look is the entered one; the two before it are not entered.
    game.tap(room.listArr[0].get());
    EXPECT_TRUE(room.detailShown());
    EXPECT_TRUE(game.in("FriendRoom_Detail", "scoreMC")->visible());
    // An entered look shows rank 0 as text, while one that was never entered leaves the field
    // empty and hides the score.
    EXPECT_EQ(text("FriendRoom_Detail", "rankTxt"), "0");
    shot("friend-room-detail-800x1280.png");
    game.back();
    EXPECT_FALSE(room.detailShown());
    game.tap(room.listArr[1].get());
    EXPECT_FALSE(game.in("FriendRoom_Detail", "scoreMC")->visible());
    EXPECT_EQ(text("FriendRoom_Detail", "rankTxt"), "");
    EXPECT_TRUE(room.listArr[1]->getChildByName("scoreMC_Small_No")->visible());
    game.back();
    // The first back closed the detail view; this one leaves the friend's room, which loads the
    // player's own room from the server and so needs settling.
    game.back();
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(game.sceneClass(), "MyRoom");
    EXPECT_EQ(text("MyRoom_List", "friendCountTxt"), "1");
}

TEST_F(GalleryServerScenes, AFriendWithoutLooks) {
    seed({"player mina pass12 42", "player lena pass12 120", "friends mina lena"});
    login("mina", "pass12");
    CONFIG::DATA_OBJ = Record{{"memberID", "lena"}};
    load("FRIEND_ROOM_DATA_LOADING");
    ASSERT_EQ(game.sceneClass(), "FriendRoom");
    EXPECT_TRUE(game.in("FriendRoom_List", "noDataMC")->visible());
    EXPECT_EQ(text("FriendRoom_List", "createCountTxt"), "0");
    EXPECT_EQ(text("FriendRoom_List", "friendCountTxt"), "lena");
    EXPECT_EQ(text("FriendRoom_Detail", "friendIDTxt"), "lena");
    // The page number still starts at 1, but with no looks the total (0 + 7) / 8 comes to 0.
    EXPECT_EQ(text("FriendRoom_List", "countTxt"), "1/0");
    shot("friend-room-empty-800x1280.png");
    auto* headerFlag = dynamic_cast<Clip*>(game.in("myFriendCreateMC", "flagMC"));
    ASSERT_NE(headerFlag, nullptr);
    // With looks in the list the same player would show frame 121 here, so the flag is taken from
    // the looks and not from the friend's name.
    EXPECT_EQ(headerFlag->currentFrame(), 198) << "no look tells the friend's flag";
}

} // namespace
} // namespace velmira::test
