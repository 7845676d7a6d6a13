/*
 * Plays through the dressing room with real taps and drags, from choosing garments to saving,
 * resetting and leaving. The fixture enters the scene from the home screen, and its helpers look
 * up objects at the moment of use because scenes and item rows are replaced along the way. Tests
 * that save while logged in join a player first and call settle before they look at the outcome.
 * The worn count decides much of what happens: saving needs five garments, and leaving asks first
 * if at least one is worn.
 */
#include "ServerScene.h"

#include "character/CharClass.h"
#include "dressroom/DressRoom.h"
#include "dressroom/ItemThumbClipClass.h"

namespace velmira::test {
namespace {

class DressRoomScenes : public ServerScene {
protected:
    void SetUp() override {
        ServerScene::SetUp();
        game.tapIn("mainBT_Set_R", "bt_0");
        // A failed assertion here stops the test before its body, so the bodies can rely on room()
        // finding a DressRoom.
        ASSERT_EQ(game.sceneClass(), "DressRoom");
    }

    // The cast is repeated on each call because leaving and entering again makes a new scene. A
    // reference kept across that would dangle, and the call is valid only while the dressing room
    // is the current scene.
    DressRoom& room() { return *dynamic_cast<DressRoom*>(game.main->contentSP.get()); }
    DisplayObject* thumb(int index) {
        return game.in("item_List_Sprite_SP", "thumb_" + std::to_string(index));
    }
    int slotFrame(const std::string& slot) { return game.one<Clip>(slot)->currentFrame(); }
    // Taps category, then item, for each pair.
    void dress(const std::vector<std::pair<int, int>>& picks) {
        // The category tap must come first, since it puts up the row in which the item's thumbnail
        // is then looked up.
        for (const auto& [category, item] : picks) {
            game.tap("cat_" + std::to_string(category));
            game.tap(thumb(item));
        }
    }
    // Press on an object, move the finger by dx, then lift it there.
    void dragFrom(DisplayObject* object, double dx) {
        const Point at = ShellGame::centre(object);
        game.stage().pointerDown(at.x, at.y);
        // The halfway move makes this a drag in two steps, closer to a real finger than one jump;
        // a dx of 0 ends as a tap.
        game.stage().pointerMove(at.x + dx / 2, at.y);
        game.stage().pointerMove(at.x + dx, at.y);
        game.stage().pointerUp(at.x + dx, at.y);
    }
    std::string shownCode() { return room().saveData; }
};

// Categories count across the groups of the code: 0 to 3 fill the first, 4 to 6 the second and 7
// to 11 the third. The pair 8, 4 is thus the second entry of the last group.
const std::vector<std::pair<int, int>> FIVE = {{0, 3}, {1, 5}, {4, 2}, {6, 1}, {8, 4}};
constexpr const char* FIVE_CODE = "0#3,5,0,0#2,0,1#0,4,0,0,0";

TEST_F(DressRoomScenes, ATappedCategoryAndItemChangeThatSlot) {
    const struct {
        int category;
        int item;
        std::string slot;
    } cases[] = {{0, 3, "hairMC"},      {1, 5, "upMC"},     {2, 1, "upUpMC"},
                 {5, 14, "downDownMC"}, {7, 2, "hairUpMC"}, {10, 12, "handRightAccMC"},
                 {11, 7, "donwAccMC"},  {1, 0, "upMC"}};
    for (const auto& c : cases) {
        dress({{c.category, c.item}});
        EXPECT_EQ(room().item_List_Index, c.category);
        EXPECT_EQ(slotFrame(c.slot), c.item + 1) << c.slot;
        EXPECT_EQ(dynamic_cast<Clip*>(thumb(c.item))->getChildByNameAs<Clip>("thumbBGMC")->currentFrame(), 1);
    }
    EXPECT_EQ(shownCode(), "0#3,0,1,0#0,14,0#2,0,0,12,7");
    EXPECT_EQ(room().itemCount, 6);
}

TEST_F(DressRoomScenes, ARowDraggedMoreThanFiveUnitsChoosesNothing) {
    const struct {
        double dx;
        bool chosen;
    } cases[] = {{40, false}, {-40, false}, {6, false}, {5, true}, {-3, true}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        // Each case starts undressed and in category 1, because an accepted tap in the case before
        // leaves a garment on and category 4 shown.
        room().itemResetFN();
        game.tap("cat_1");
        dragFrom(thumb(2), c.dx);
        EXPECT_EQ(slotFrame("upMC"), c.chosen ? 3 : 1);
        EXPECT_EQ(room().fl_DragBool_ItemList, c.chosen ? 0 : 1);
        // a row never rests further right than its margin
        EXPECT_LE(room().item_List_Sprite->x(), DressRoom::limitNum);

        auto* before = room().item_List_Sprite.get();
        dragFrom(game.one("cat_4"), c.dx);
        EXPECT_EQ(room().item_List_Index, c.chosen ? 4 : 1);
        // Choosing a category builds a new item row, while a drag keeps the old one. The earlier
        // pointer is only compared, never followed, as its row may be gone.
        EXPECT_EQ(room().item_List_Sprite.get() == before, !c.chosen);
    }
}

TEST_F(DressRoomScenes, TheCategoryShownKeepsItsRowAndScrollPosition) {
    dragFrom(thumb(3), -300);
    const double scrolled = room().item_List_Sprite->x();
    EXPECT_LT(scrolled, 0);
    auto* row = room().item_List_Sprite.get();
    // Category 0 is already shown, so tapping it must neither rebuild the row nor lose the scroll
    // position.
    game.tap("cat_0");
    EXPECT_EQ(room().item_List_Sprite.get(), row);
    EXPECT_EQ(room().item_List_Sprite->x(), scrolled);
    game.tap("cat_2");
    EXPECT_EQ(room().item_List_Sprite->x(), DressRoom::limitNum);
    EXPECT_EQ(room().item_List_Sprite->charChangeType, "JARKET");
}

TEST_F(DressRoomScenes, SaveWithFourGarmentsAsksForMore) {
    dress({{0, 3}, {1, 5}, {4, 2}, {6, 1}});
    // Listening starts after the dressing, so the list holds just the events of the save.
    Heard heard(*game.main);
    game.tapIn("Bt_Set", "bt_0");
    EXPECT_EQ(heard.events, std::vector<std::string>{"MAKE_SUPER_POP ALERT ALERT"});
    EXPECT_EQ(alertText(), "Item more than 5.");
    game.back();
    EXPECT_EQ(shownCode(), "0#3,5,0,0#2,0,1#0,0,0,0,0");
    EXPECT_EQ(slotFrame("hairMC"), 4);
}

TEST_F(DressRoomScenes, SaveWhileLoggedOutOpensTheLoginPopupAndKeepsTheLook) {
    dress(FIVE);
    Heard heard(*game.main);
    // A marker record shows that a save while logged out stops before it writes the request data.
    CONFIG::DATA_OBJ = Record{{"untouched", 1LL}};
    game.tapIn("Bt_Set", "bt_0");
    EXPECT_EQ(heard.events, std::vector<std::string>{"MAKE_POP ID"});
    EXPECT_EQ(CONFIG::DATA_OBJ, (Record{{"untouched", 1LL}}));
    EXPECT_EQ(shownCode(), FIVE_CODE);
}

TEST_F(DressRoomScenes, ASavedLookIsInTheMyListWithTheCodeShown) {
    join("mina", "pass1", 42);
    dress(FIVE);
    ASSERT_EQ(shownCode(), FIVE_CODE);
    game.tapIn("Bt_Set", "bt_0");
    // The request data is checked before settle, so it has to be filled in by the tap itself and
    // not by the reply.
    EXPECT_EQ(CONFIG::DATA_OBJ, (Record{{"saveData", FIVE_CODE}, {"goodTitle", "Sorvane"}, {"goodNo", 1LL}}));
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(game.superType(), "RESET_DRESS");
    EXPECT_EQ(alertText(), "Character save! \nWill you go to my room?");

    game.tapIn("PopupSuperSpClass", "bt_0");
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(Quorin_Util::APP_SCENE, "MY_ROOM");
    ASSERT_TRUE(CONFIG::DRESS_TEMP_OBJ);
    ASSERT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr.size(), 1u);
    EXPECT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr[0].memberID, "mina");
    EXPECT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr[0].saveData, FIVE_CODE);
}

TEST_F(DressRoomScenes, NoOnTheSavedQuestionUndressesAndBackThenGoesHome) {
    join("mina", "pass1");
    for (const std::string way : {"bt_1", "bt_pop_close"}) {
        SCOPED_TRACE(way);
        // The first pass may still be in the dressing room, while the second starts on the home
        // screen where the back key left it.
        if (game.sceneClass() != "DressRoom") {
            game.tapIn("mainBT_Set_R", "bt_0");
        }
        dress(FIVE);
        game.tapIn("Bt_Set", "bt_0");
        ASSERT_TRUE(settle(game));
        ASSERT_EQ(game.superType(), "RESET_DRESS");
        game.tapIn("PopupSuperSpClass", way);
        EXPECT_EQ(game.superType(), "");
        EXPECT_EQ(room().itemCount, 0);
        // After a reset the saved code is an empty string, not the code with zeros in each slot.
        EXPECT_EQ(shownCode(), "");
        EXPECT_EQ(slotFrame("hairMC"), 1);
        EXPECT_EQ(slotFrame("ringEarMC"), 1);
        game.back();
        EXPECT_EQ(game.superType(), "");
        EXPECT_EQ(game.sceneClass(), "Index");
    }
    load("MY_ROOM_DATA_LOADING");
    // Each of the two passes saved one look, and undressing the character afterwards must not
    // remove it from the server.
    EXPECT_EQ(CONFIG::DRESS_TEMP_OBJ->listObjArr.size(), 2u);
}

TEST_F(DressRoomScenes, ResetAsksFirstWhateverIsWorn) {
    for (bool dressed : {false, true}) {
        SCOPED_TRACE(dressed);
        if (dressed) {
            dress({{0, 3}, {3, 2}});
        }
        game.tap("cat_3");
        // The row is scrolled first so that the later check can tell a kept position from a fresh
        // row.
        dragFrom(thumb(4), -200);
        const double scrolled = room().item_List_Sprite->x();
        game.tapIn("Bt_Set", "bt_1");
        ASSERT_EQ(game.superType(), "RESET_ITME");
        EXPECT_EQ(alertText(), "Will you initialize \nfashion image item?");
        // The second button declines, so the garments stay on; the same question is then opened
        // again and accepted.
        game.tapIn("PopupSuperSpClass", "bt_1");
        EXPECT_EQ(game.superType(), "");
        EXPECT_EQ(room().itemCount, dressed ? 2 : 0);

        game.tapIn("Bt_Set", "bt_1");
        game.tapIn("PopupSuperSpClass", "bt_0");
        EXPECT_EQ(game.superType(), "");
        EXPECT_EQ(slotFrame("hairMC"), 1);
        EXPECT_EQ(slotFrame("glassMC"), 1);
        EXPECT_EQ(room().itemCount, 0);
        EXPECT_EQ(room().item_List_Index, 3);
        EXPECT_EQ(room().item_List_Sprite->x(), scrolled);
        // the scene holds the back key again, and with nothing worn it leaves at once
        game.back();
        EXPECT_EQ(game.sceneClass(), "Index");
        // The next pass needs the dressing room again, now as a new scene with nothing worn.
        game.tapIn("mainBT_Set_R", "bt_0");
    }
}

TEST_F(DressRoomScenes, BackAsksOnlyWhenSomethingIsWorn) {
    dress({{9, 2}});
    for (const std::string way : {"key", "button"}) {
        // The cast to void gives both branches of the conditional the same type.
        way == "key" ? (void)game.back() : game.tapIn("DressRoom", "bt_back");
        ASSERT_EQ(game.superType(), "DRESS_STOP_BACK");
        EXPECT_EQ(alertText(), "Will you stop creating \na fashion decorating?");
        game.tapIn("PopupSuperSpClass", "bt_1");
        EXPECT_EQ(game.sceneClass(), "DressRoom");
        EXPECT_EQ(slotFrame("ringNeckMC"), 3);
    }
    game.tapIn("DressRoom", "bt_back");
    game.tapIn("PopupSuperSpClass", "bt_0");
    EXPECT_EQ(game.sceneClass(), "Index");
    // taking the only garment off again makes back leave at once
    game.tapIn("mainBT_Set_R", "bt_0");
    // Item 0 undoes the pick, so the count is back at zero and no question is due.
    dress({{9, 2}, {9, 0}});
    game.tapIn("DressRoom", "bt_back");
    EXPECT_EQ(game.superType(), "");
    EXPECT_EQ(game.sceneClass(), "Index");
}

TEST_F(DressRoomScenes, TopButtons) {
    Heard heard(*game.main);
    game.tapIn("DressRoom", "btTop_0");
    EXPECT_EQ(heard.last(), "MAKE_POP ID");
    game.back(); // closes the login popup
    game.back(); // nothing worn: home
    join("mina", "pass1");
    game.tapIn("mainBT_Set_R", "bt_0");
    // Joining and entering the scene raise events of their own, and the check below reads the
    // first entry.
    heard.events.clear();
    game.tapIn("DressRoom", "btTop_0");
    EXPECT_EQ(heard.events.at(0), "MAKE_SUPER_POP LOADING MY_ROOM_DATA_LOADING");
    ASSERT_TRUE(settle(game));
    EXPECT_EQ(Quorin_Util::APP_SCENE, "MY_ROOM");
}

} // namespace
} // namespace velmira::test
