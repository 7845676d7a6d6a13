// The gallery scenes on the headless backend against a recording server whose block replies the tests choose:
// bad replies never crash a scene and never leave a page that disagrees with its counter.

#include "NetHarness.h"
#include "common/ListLayout.h"
#include "galleries/GalleryCell.h"
#include "galleries/GalleryScene.h"
#include "net/LookListDecoder.h"
#include "platform/display/TextField.h"

#include <gtest/gtest.h>

#include <string>

namespace velmira::test {
namespace {

constexpr const char* LIST_ENDPOINT = "get_my_image_thumb_list_AIR.php";

// The first number of the second group runs from 1 to 14, so neighbouring looks differ; looks 0
// and 14 share a code.
std::string lookCode(int n) {
    return "0#" + std::to_string(n % 14 + 1) + ",2,0,0#3,4,5#0,0,0,0,0";
}

// One record of the my-list layout for the look with that number.
std::string record(int n, const std::string& inShow = "0", const std::string& point = "0",
                   const std::string& votes = "0") {
    const std::string sep(ListLayout::FIELD_SEPARATOR);
    // The fields are told apart by their order alone, so it must match the decoder's my-list
    // layout. The leading number ends up as dbNo, which expectSound() compares. Points and votes
    // are text, so a test can send a value such as -4.
    return std::to_string(n) + sep + "mina" + sep + "42" + sep + inShow + sep + lookCode(n) + sep + "1" +
           sep + "Sorvane" + sep + point + sep + votes + sep + "1" +
           std::string(ListLayout::RECORD_TERMINATOR);
}

std::string records(int from, int count) {
    std::string out;
    for (int n = from; n < from + count; ++n) {
        out += record(n);
    }
    return out;
}

// The total is separate from the records, so a reply can carry a negative total or one that
// contradicts its list.
std::string reply(const std::string& total, const std::string& list) {
    return "result=0&listTotal=" + total + "&myThumbImageList=" + list;
}

// The scene gets its first block ready decoded instead of requesting it, so the text goes through
// LookListDecoder here. It is cut at 100 records: a total of 204 gives looks 0 to 99 with
// listTotal 204.
LookList firstBlock(int total) {
    LookList block;
    const std::string body = records(0, std::min(total, 100));
    for (const auto& fields : LookListDecoder::splitRecords(body)) {
        block.listObjArr.push_back(LookListDecoder::record(fields, LookListDecoder::Layout::MyList));
    }
    block.listTotal = total;
    return block;
}

// Runs a whole game against the recording server. A test that needs a block sets the reply first,
// then taps, and calls settle() before it checks, as the reply arrives after the tap.
class GalleryScenes : public ::testing::Test {
protected:
    GalleryScenes() : game(480, 800, true, server.baseUrl()) {}

    // CONFIG is global and keeps its values between tests, so the user and the first block are set
    // at each opening, before the scene is sent for. A failed assertion ends this helper, not the
    // test that called it.
    void open(const std::string& scene, int total) {
        CONFIG::USER_ID = "mina";
        CONFIG::DRESS_TEMP_OBJ = firstBlock(total);
        game.sendFromBar("CHANGE_MAINSP_CONTENTSP", {{"scene", scene}});
        ASSERT_NE(gallery(), nullptr);
    }
    // Looked up anew on each call, since a scene change replaces the content; null when the
    // content is not a gallery.
    GalleryScene* gallery() { return dynamic_cast<GalleryScene*>(game.main->contentSP.get()); }
    std::string text(const std::string& name) {
        // Gives a placeholder for a missing scene or field, so the comparison in the test fails
        // with a readable text instead of a crash.
        if (!gallery()) {
            return "(no gallery)";
        }
        auto* field = dynamic_cast<TextField*>(game.in(gallery()->listView()->name(), name));
        return field ? field->text() : "(none)";
    }
    void next() { game.tap(game.in(gallery()->listView()->name(), "next_bt")); }
    // Pages forward to that page, letting each block request report.
    void pageTo(int page) {
        // The first block covers the pages up to 11 of a long list. To go further, a test must
        // already have set the reply for the block that is crossed.
        while (gallery() && gallery()->paging.listPageNow < page) {
            const long long before = gallery()->paging.listPageNow;
            next();
            ASSERT_TRUE(settle(game));
            // Without this check, a page that does not change would keep the loop going for ever.
            ASSERT_GT(gallery()->paging.listPageNow, before) << "the page did not change";
        }
    }
    int cells() { return static_cast<int>(gallery()->listArr.size()); }
    // The page shown agrees with its counter: its cells are the looks 8p to 8p + 7 of the list.
    void expectSound(const std::string& counter, int cellCount) {
        GalleryScene& scene = *gallery();
        EXPECT_EQ(text("countTxt"), counter);
        ASSERT_EQ(cells(), cellCount);
        for (int c = 0; c < cellCount; ++c) {
            // On page 12 the cells must be looks 96 to 103, so a right counter above cells from
            // the wrong block fails here. This needs records numbered by their place in the list,
            // as records() makes them.
            EXPECT_EQ(scene.listArr[c]->dataObj->dbNo, 8 * scene.paging.listPageNow + c) << "cell " << c;
        }
    }

    // Must stay declared before game: members are constructed in this order and game takes the
    // server's address. They are destroyed in reverse, so the server also outlives the game.
    RecordingServer server;
    ShellGame game;
};

TEST_F(GalleryScenes, AFailedOrMalformedBlockReplyLeavesThePageUntilBackClosesTheLoading) {
    for (const std::string& body :
         {std::string("result=3"), std::string("%%%&&==&result"), std::string("result=0x"),
          "result=0&myThumbImageList=" + records(96, 100)}) {
        SCOPED_TRACE(body);
        open("MY_ROOM", 204);
        pageTo(11);
        expectSound("12/26", 8);
        server.reply(LIST_ENDPOINT, body);
        next();
        ASSERT_TRUE(settle(game));
        ASSERT_EQ(game.superType(), "BLANK_LOADING") << "the loading stays up; scene " << game.sceneClass();
        game.back();
        EXPECT_EQ(game.superType(), "");
        expectSound("12/26", 8);
        EXPECT_EQ(gallery()->paging.listPageNow, 11);
        // The same tap works once a good reply is set, which shows that the failed request no
        // longer blocks the paging.
        server.reply(LIST_ENDPOINT, reply("204", records(96, 100)));
        next();
        ASSERT_TRUE(settle(game));
        EXPECT_EQ(game.superType(), "");
        expectSound("13/26", 8);
    }
}

struct BadBlock {
    const char* what;
    std::string body;
    std::string counter;
    int cells;
};

class BadBlocks : public GalleryScenes, public ::testing::WithParamInterface<BadBlock> {};

TEST_P(BadBlocks, ShowASoundPage) {
    const BadBlock& c = GetParam();
    open("MY_ROOM", 204);
    pageTo(11);
    server.reply(LIST_ENDPOINT, c.body);
    next();
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(game.superType(), "") << "the loading closed";
    expectSound(c.counter, c.cells);
    // The view must show the total the paging settled on, not the one in the reply: 99 for the
    // short block, though the reply says 204.
    EXPECT_EQ(text("createCountTxt"), std::to_string(gallery()->paging.listTotal));
    const bool empty = c.cells == 0;
    EXPECT_EQ(game.in("MyRoom_List", "noDataMC")->visible(), empty);
    EXPECT_FALSE(game.in("MyRoom_List", "next_bt")->visible() && empty);
}

// Three records from 96 end the list at look 98, so 99 looks make 13 pages with 3 cells on the
// last. A fourth record without its terminator is dropped, with the same result. A total of 97
// leaves one look for page 12. A negative total, or a block with no records, gives the empty list,
// shown as 1/0. A terminated record with fields missing still counts as a look, so the page keeps
// its 8 cells.
INSTANTIATE_TEST_SUITE_P(
    Replies, BadBlocks,
    ::testing::Values(BadBlock{"short_block_ends_the_list", reply("204", records(96, 3)), "13/13", 3},
                      BadBlock{"truncated_last_record",
                               reply("204", records(96, 3) + "100quorin_velmiramina"), "13/13", 3},
                      BadBlock{"total_below_the_records_sent", reply("97", records(96, 100)), "13/13", 1},
                      BadBlock{"negative_total", reply("-5", records(96, 100)), "1/0", 0},
                      BadBlock{"no_records", reply("204", ""), "1/0", 0},
                      BadBlock{"fields_missing",
                               reply("204", "96quorin_velmiramina" +
                                                std::string(ListLayout::RECORD_TERMINATOR) + records(97, 99)),
                               "13/26", 8}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(GalleryScenes, AListThatShrankAsksForItsLastPage) {
    open("MY_ROOM", 204);
    pageTo(11);
    // The list holds 50 looks now: whatever the block from 96 holds, page 12 is gone, and the scene asks for
    // the block of the last page, page 6. (The server answers both requests with the first 50 looks.)
    server.forget();
    server.reply(LIST_ENDPOINT, reply("50", records(0, 50)));
    next();
    ASSERT_TRUE(settle(game));
    const auto sent = server.received();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].vars.at("STARTINDEX"), "96");
    EXPECT_EQ(sent[1].vars.at("STARTINDEX"), "0");
    expectSound("7/7", 2);
    EXPECT_EQ(game.superType(), "");
}

TEST_F(GalleryScenes, AScoreWithoutVotesShowsNoStars) {
    CONFIG::USER_ID = "mina";
    LookList block;
    for (const auto& fields : LookListDecoder::splitRecords(
             record(0, "1", "9", "0") + record(1, "1", "-4", "2") + record(2, "1", "7", "2"))) {
        block.listObjArr.push_back(LookListDecoder::record(fields, LookListDecoder::Layout::MyList));
    }
    block.listTotal = 3;
    CONFIG::DRESS_TEMP_OBJ = block;
    game.sendFromBar("CHANGE_MAINSP_CONTENTSP", {{"scene", "MY_ROOM"}});
    GalleryScene& scene = *gallery();
    // 9 points without a vote, and -4 points from 2 votes, stay on frame 1. 7 points from 2 votes
    // average 3.5 and give frame 5.
    const int expected[] = {1, 1, 5};
    for (int c = 0; c < 3; ++c) {
        auto* star = dynamic_cast<Clip*>(scene.listArr[c]->getChildByName("scoreMC_Small"));
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->currentFrame(), expected[c]) << "cell " << c;
    }
}

TEST_F(GalleryScenes, ANewScoreShowsOnTheFocusedEntryAndStaysAfterPaging) {
    CONFIG::USER_ID = "kimo";
    LookList block;
    // record() writes the my-list layout, so the looks of the show are filled in directly. Nine of
    // them make a second page, which the paging below needs.
    for (int n = 0; n < 9; ++n) {
        LookRecord look;
        look.dbNo = n;
        look.velmiraListNo = n;
        look.memberID = "mina";
        look.fashionShowBool = 1;
        look.velmiraPoint = 0;
        look.velmiraOpinionCount = 0;
        block.listObjArr.push_back(look);
    }
    block.listTotal = 9;
    CONFIG::DRESS_TEMP_OBJ = block;
    game.sendFromBar("CHANGE_MAINSP_CONTENTSP", {{"scene", "FASHION_SHOW"}});
    ASSERT_NE(gallery(), nullptr);
    game.tap(gallery()->listArr[2].get());
    ASSERT_TRUE(gallery()->detailShown());
    // The command names no totals itself, so they must be in DATA_OBJ before it is sent.
    CONFIG::DATA_OBJ = Record{{"newTotalPoint", 12LL}, {"newTotalVote", 3LL}};
    game.sendFromBar("RE_INPUT_KEY_MOUSE", {{"scene", "CONTENTS_SP_FOCUS_ADD_POINT_COMPLETE"}});
    auto detailText = [this](const std::string& name) {
        return dynamic_cast<TextField*>(game.in("FashionShow_Detail", name))->text();
    };
    EXPECT_EQ(detailText("rankTxt"), "12");
    EXPECT_EQ(detailText("totalVoteTxt"), "3");
    // 12 points from 3 votes average 4, which is frame 5.
    EXPECT_EQ(dynamic_cast<Clip*>(game.in("FashionShow_Detail", "starClipMC"))->currentFrame(), 5);
    EXPECT_TRUE(gallery()->detailShown()) << "the detail stays with the same focus";
    auto cellVotes = [this](int c) {
        return dynamic_cast<TextField*>(gallery()->listArr[c]->getChildByName("voteT"))->text();
    };
    auto cellStars = [this](int c) {
        return dynamic_cast<Clip*>(gallery()->listArr[c]->getChildByName("scoreMC_Small"))->currentFrame();
    };
    EXPECT_EQ(cellVotes(2), "3");
    EXPECT_EQ(cellStars(2), 5);
    game.back();
    next();
    // Leaving the page and coming back builds its cells again, so the new score must have reached
    // the look's record and not just the cell on show.
    game.tap(game.in("FashionShow_List", "prev_bt"));
    EXPECT_EQ(cellVotes(2), "3");
    EXPECT_EQ(cellStars(2), 5);
    EXPECT_EQ(cellVotes(1), "0");
}

TEST_F(GalleryScenes, EnteringAndWithdrawingShowOnTheFocusedLookAndStayAfterPaging) {
    open("MY_ROOM", 9);
    game.tap(gallery()->listArr[2].get());
    ASSERT_TRUE(gallery()->detailShown());
    auto visible = [](DisplayObject* object) { return object && object->visible(); };
    auto cellPart = [this](int c, const char* name) { return gallery()->listArr[c]->getChildByName(name); };
    struct Case {
        const char* command;
        bool entered;
    };
    // The order matters: withdrawing starts from the entered look that the first case leaves, and
    // from the detail that the tap at the end of the loop opens again.
    for (const Case& c : {Case{"ATTEND_SHOW_UPDATE_DATA", true}, Case{"ATTEND_SHOW_NO_UPDATE_DATA", false}}) {
        SCOPED_TRACE(c.command);
        game.sendFromBar("RE_INPUT_KEY_MOUSE", {{"scene", c.command}});
        EXPECT_TRUE(gallery()->detailShown()) << "the detail stays with the same focus";
        EXPECT_EQ(visible(game.in("MyRoom_Detail", "scoreMC")), c.entered);
        EXPECT_EQ(visible(game.in("btSet", "bt_1")), !c.entered) << "enter";
        EXPECT_EQ(visible(game.in("btSet", "bt_2")), c.entered) << "withdraw";
        EXPECT_EQ(visible(cellPart(2, "scoreMC_Small")), c.entered) << "the cell under the detail";
        game.back();
        next();
        game.tap(game.in("MyRoom_List", "prev_bt"));
        EXPECT_EQ(visible(cellPart(2, "scoreMC_Small")), c.entered);
        EXPECT_EQ(visible(cellPart(2, "scoreMC_Small_No")), !c.entered);
        EXPECT_FALSE(visible(cellPart(1, "scoreMC_Small"))) << "another look stays as it was";
        game.tap(gallery()->listArr[2].get());
        EXPECT_EQ(visible(game.in("btSet", "bt_2")), c.entered) << "the detail shown again";
    }
}

TEST_F(GalleryScenes, AReplyAfterTheSceneWasReplacedChangesNothing) {
    open("MY_ROOM", 204);
    pageTo(11);
    server.reply(LIST_ENDPOINT, reply("204", records(96, 100)));
    // The block request is still open when the next command replaces the scene, so settle() lets
    // its reply come in after the gallery is gone.
    next();
    game.sendFromBar("CHANGE_MAINSP_CONTENTSP", {{"scene", "INDEX"}});
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(game.sceneClass(), "Index");
    EXPECT_EQ(game.count("MyRoom_List"), 0);
}

TEST_F(GalleryScenes, EveryBlockRequestOfTheFriendRoomCarriesTheFriendsID) {
    CONFIG::DATA_OBJ = Record{{"memberID", "lena"}};
    open("FRIEND_ROOM", 204);
    // The scene must have taken the friend's ID when it opened. Changing the shared object now
    // shows whether later requests use that ID or read DATA_OBJ again.
    CONFIG::DATA_OBJ = Record{{"memberID", "someone"}};
    server.forget();
    server.reply(LIST_ENDPOINT, reply("204", records(96, 100)));
    pageTo(12);
    ASSERT_TRUE(settle(game));
    // The reply is exchanged between the two walks: page 12 needs the block from 96, while page 24
    // starts at look 192, where the last 12 of the 204 looks begin.
    server.reply(LIST_ENDPOINT, reply("204", records(192, 12)));
    pageTo(24);
    ASSERT_TRUE(settle(game));
    const auto sent = server.received();
    // The first block came through CONFIG, so the way to page 24 takes two requests.
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& request : sent) {
        EXPECT_EQ(request.vars.at("ID"), "lena");
    }
    EXPECT_EQ(sent[1].vars.at("STARTINDEX"), "192");
    EXPECT_EQ(text("friendCountTxt"), "lena");
}

} // namespace
} // namespace velmira::test
