/*
 * Checks the chain from look code to dressed character and back, then the dressing room rows that
 * offer the garments. Codes go through LookListDecoder into a CharClass, whose lookCode must give
 * the same text again, with bad entries turned into zeros. The row tests compare thumbnails and
 * buttons with the garment categories, feed positions straight to the snapping functions, and then
 * press and drag in a running ShellGame. Throughout, item n is shown on frame n + 1, so frame 1
 * means nothing is worn.
 */
#include "ShellHarness.h"

#include "character/CharClass.h"
#include "character/GarmentCategory.h"
#include "dressroom/DressRoom.h"
#include "dressroom/DressRoomMenuClass.h"
#include "dressroom/ItemThumbClipClass.h"
#include "net/LookListDecoder.h"

namespace velmira::test {
namespace {

// After the leading field come three groups of four, three and five entries, one entry for each
// garment slot, with 0 for an empty slot.
constexpr const char* UNDRESSED = "0#0,0,0,0#0,0,0#0,0,0,0,0";

using Dressing = std::vector<std::pair<std::string, int>>;

// Returns the code that lookCode writes and, when a pointer is given, passes on its return value,
// the number of garments worn.
std::string encode(const CharClass& character, int* worn = nullptr) {
    std::string code;
    const int count = character.lookCode(0, code);
    if (worn) {
        *worn = count;
    }
    return code;
}

// A new character dressed from a look code the way a gallery dresses one from a list entry.
std::shared_ptr<CharClass> dressedFrom(const std::string& code) {
    // The decoder splits saveData into the three area fields, and showLook takes those rather than
    // the code itself, so both halves of the path are exercised.
    LookRecord look;
    look.saveData = code;
    LookListDecoder::decodeLookCode(look);
    auto character = std::make_shared<CharClass>();
    character->showLook(look.upArea, look.downArea, look.etcArea);
    return character;
}

// A missing slot gives -1, which cannot be mistaken for frame 1, the undressed state.
int frameOf(const CharClass& character, const std::string& slot) {
    auto* clip = character.getChildByNameAs<Clip>(slot);
    return clip ? clip->currentFrame() : -1;
}

TEST(CharacterLook, OfADressedCharacter) {
    ShellGame game;
    struct Case {
        Dressing dressing;
        std::string code;
        int worn;
    };
    // The last case puts a different number in each slot and so fixes the order: HAIR, SHIRTS,
    // JARKET, GLASS, then PANTS, PANTS_DOWN, SHOES, then HAIR_ACC, RING_EAR, RING_NECK, HAND_ACC,
    // PANTS_ACC. In the second case RING_EAR 4 therefore lands second in the third group.
    const Case cases[] = {
        {{}, UNDRESSED, 0},
        {{{"HAIR", 3}, {"SHIRTS", 5}, {"PANTS", 2}, {"SHOES", 1}, {"RING_EAR", 4}},
         "0#3,5,0,0#2,0,1#0,4,0,0,0",
         5},
        {{{"HAIR", 12}, {"JARKET", 15}, {"PANTS_ACC", 10}}, "0#12,0,15,0#0,0,0#0,0,0,0,10", 3},
        {{{"HAIR", 1},
          {"SHIRTS", 2},
          {"JARKET", 3},
          {"GLASS", 4},
          {"PANTS", 5},
          {"PANTS_DOWN", 6},
          {"SHOES", 7},
          {"HAIR_ACC", 8},
          {"RING_EAR", 9},
          {"RING_NECK", 10},
          {"HAND_ACC", 11},
          {"PANTS_ACC", 12}},
         "0#1,2,3,4#5,6,7#8,9,10,11,12",
         12},
    };
    for (const Case& c : cases) {
        CharClass character;
        for (const auto& [type, index] : c.dressing) {
            EXPECT_TRUE(character.changeByType(type, index)) << type;
        }
        // Starting from -1 makes the check fail if encode leaves the count unwritten, even for the
        // undressed case that expects 0.
        int worn = -1;
        EXPECT_EQ(encode(character, &worn), c.code);
        EXPECT_EQ(worn, c.worn) << c.code;
    }
}

TEST(CharacterLook, WornCountFollowsDressingUndressingAndChanging) {
    ShellGame game;
    CharClass character;
    struct Step {
        std::string type;
        int index;
        int worn;
    };
    // The steps build on one another, so their order matters. SHIRTS 7 replaces SHIRTS 5 and the
    // count stays at 2, index 0 takes a garment off, and the unknown and empty types leave the
    // count as it was.
    const Step steps[] = {
        {"HAIR", 3, 1},  {"SHIRTS", 5, 2}, {"SHIRTS", 7, 2},  {"HAIR", 0, 1},     {"GLASS", 2, 2},
        {"GLASS", 0, 1}, {"SHIRTS", 0, 0}, {"UNKNOWN", 4, 0}, {"HAND_ACC", 9, 1}, {"", 1, 1},
    };
    for (const Step& step : steps) {
        // Taking a garment off with index 0 also returns true; false is kept for a type that names
        // no slot.
        EXPECT_EQ(character.changeByType(step.type, step.index),
                  step.type != "UNKNOWN" && !step.type.empty());
        int worn = -1;
        encode(character, &worn);
        EXPECT_EQ(worn, step.worn) << step.type << " " << step.index;
    }
}

TEST(CharacterLook, AppliedThenEncodedGivesTheSameCode) {
    ShellGame game;
    for (const std::string code :
         {UNDRESSED, "0#3,5,0,0#2,0,1#0,4,0,0,0", "0#16,14,15,14#15,14,14#15,14,14,14,14",
          "0#10,0,12,1#0,11,0#13,0,0,2,10", "0#1,1,1,1#1,1,1#1,1,1,1,1"}) {
        // The codes cover an empty look, partly filled groups and high item numbers in each slot,
        // and each must survive decoding and encoding unchanged.
        EXPECT_EQ(encode(*dressedFrom(code)), code);
    }
}

TEST(CharacterLook, TheExampleShowsItsFramesOnTheNamedSlots) {
    ShellGame game;
    auto character = dressedFrom("0#3,5,0,0#2,0,1#0,4,0,0,0");
    const std::map<std::string, int> frames = {
        {"hairMC", 4}, {"upMC", 6}, {"downMC", 3}, {"shoesMC", 2}, {"ringEarMC", 5}};
    for (const GarmentCategory& category : garmentCategories()) {
        // Slots absent from the map must still be on frame 1, which catches a garment that lands
        // in a wrong slot as well as one that is missing. HAIR 3, for example, has to show as
        // frame 4 of hairMC.
        auto expected = frames.find(category.slot);
        EXPECT_EQ(frameOf(*character, category.slot), expected == frames.end() ? 1 : expected->second)
            << category.slot;
    }
}

TEST(CharacterLook, MalformedCodesShowTheirBadEntriesAsItemZero) {
    ShellGame game;
    // A bad entry becomes 0 without shifting its neighbours, and missing groups or entries count
    // as 0. Entries past a group's length are dropped, as are groups past the third, and the
    // leading field has no effect, so 7 reads like 0. Digits with a sign, a space, a hex prefix or
    // an exponent are refused, and so are numbers beyond the items, such as 99.
    const std::pair<std::string, std::string> cases[] = {
        {"", UNDRESSED},
        {"0", UNDRESSED},
        {"0#3", "0#3,0,0,0#0,0,0#0,0,0,0,0"},
        {"0#3,5#2", "0#3,5,0,0#2,0,0#0,0,0,0,0"},
        {"0#x,5,,0#2,-1,1#0,4, 3,0,0", "0#0,5,0,0#2,0,1#0,4,0,0,0"},
        {"0#99,5,0,0#2,0,1#0,4,0,0,999999999999", "0#0,5,0,0#2,0,1#0,4,0,0,0"},
        {"0#3,5,0,0,7,7#2,0,1,9#0,4,0,0,0,1#8", "0#3,5,0,0#2,0,1#0,4,0,0,0"},
        {"7#3,5,0,0#2,0,1#0,4,0,0,0", "0#3,5,0,0#2,0,1#0,4,0,0,0"},
        {"##,,,#", UNDRESSED},
        {"0#+3,0x5,1e1,0#0,0,0#0,0,0,0,0", UNDRESSED},
    };
    for (const auto& [code, shown] : cases) {
        // The quotes keep an empty code visible in a failure message.
        EXPECT_EQ(encode(*dressedFrom(code)), shown) << '"' << code << '"';
    }
}

TEST(SnapRules, RowsComeToRestInsideTheDisplay) {
    struct Case {
        bool itemRow;
        double x, w, s, stageWidth, rest;
    };
    // At 0.63 a 480-wide display shows 480 / 0.63 item-area units.
    const double shown = 480 / 0.63;
    // A row is held between a right limit and a left limit. For an item row 2200 wide on an 800
    // display, the left end of the range is 800 - 2200 = -1400: there it stays put, while at -1401
    // it is pulled on to -1405, leaving a margin of 5. A category row 1262 wide passes its limit
    // at -462 and rests at -472, with a margin of 10. Rows narrower than the display go back to
    // the start wherever they were dropped, at 5 for items and 0 for categories.
    const Case cases[] = {
        // a row wider than the display at scale 1
        {true, 40, 2200, 1, 800, 5},
        {true, 5, 2200, 1, 800, 5},
        {true, -700, 2200, 1, 800, -700},
        {true, -1400, 2200, 1, 800, -1400},
        {true, -1401, 2200, 1, 800, -1405},
        {true, -2200, 2200, 1, 800, -1405},
        {false, 30, 1262, 1, 800, 5},
        {false, -300, 1262, 1, 800, -300},
        {false, -463, 1262, 1, 800, -472},
        {false, -1262, 1262, 1, 800, -472},
        // narrower than the display at scale 1
        {true, -200, 500, 1, 800, 5},
        {true, 300, 500, 1, 800, 5},
        {false, 3, 500, 1, 800, 0},
        {false, -200, 500, 1, 800, 0},
        {false, 300, 500, 1, 800, 0},
        // scale 0.63 on a 480-wide display
        {true, -1000, 2200, 0.63, 480, -1000},
        {true, -1500, 2200, 0.63, 480, -(2200 - shown) - 5},
        {true, 20, 2200, 0.63, 480, 5},
        {false, -600, 1262, 0.63, 480, -(1262 - shown) - 10},
        {false, -400, 1262, 0.63, 480, -400},
        {true, -100, 700, 0.63, 480, 5},
        {false, -100, 700, 0.63, 480, 0},
    };
    for (const Case& c : cases) {
        const double rest = c.itemRow ? DressRoom::snapItemRow(c.x, c.w, c.s, c.stageWidth)
                                      : DressRoom::snapMenuRow(c.x, c.w, c.s, c.stageWidth);
        // The cases at scale 0.63 involve a division, so the comparison allows for rounding.
        EXPECT_NEAR(rest, c.rest, 1e-9)
            << (c.itemRow ? "item" : "category") << " row x " << c.x << " w " << c.w << " s " << c.s;
    }
}

TEST(Rows, ItemRowsHoldOneThumbnailPerFrameOfTheirArt) {
    ShellGame game;
    for (int category = 0; category < GARMENT_CATEGORY_COUNT; ++category) {
        ItemThumbClipClass row(category);
        const GarmentCategory& garment = garmentCategories()[category];
        // The expected count comes from the art itself, so adding a frame to a garment must add a
        // thumbnail without a change here.
        const int frames = Quorin_Util::makeClip(garment.itemArt)->totalFrames();
        EXPECT_GT(frames, 12) << garment.itemArt;
        EXPECT_EQ(row.totalCount, frames);
        EXPECT_EQ(row.charChangeType, garment.changeType);
        ASSERT_EQ(static_cast<int>(row.thumbArr.size()), frames);
        for (int i = 0; i < frames; ++i) {
            Clip* thumb = row.thumbArr[i];
            EXPECT_EQ(thumb->name(), "thumb_" + std::to_string(i));
            // Thumbnails are spaced by their height plus a gap of 10, not by their width.
            EXPECT_DOUBLE_EQ(thumb->x(), i * (thumb->height() + 10));
            auto* holder = thumb->getChildByNameAs<Container>("dressroom_thumb_posMC");
            ASSERT_NE(holder, nullptr);
            auto* picture = dynamic_cast<Clip*>(holder->childAt(0));
            ASSERT_NE(picture, nullptr);
            // Thumbnail i carries the picture of item i, so the first one shows frame 1, the
            // choice that takes the garment off.
            EXPECT_EQ(picture->currentFrame(), i + 1);
        }
    }
    // These are the indexes just outside 0 to 11. The row must come out empty with no change type,
    // so that it cannot dress anything.
    for (int outside : {-1, 12}) {
        ItemThumbClipClass row(outside);
        EXPECT_EQ(row.totalCount, 0);
        EXPECT_EQ(row.charChangeType, "");
        EXPECT_EQ(row.numChildren(), 0);
    }
}

TEST(Rows, CategoryRowHasTwelveButtonsWithTheirIcons) {
    ShellGame game;
    DressRoomMenuClass row;
    ASSERT_EQ(row.totalCount, 12);
    for (int i = 0; i < 12; ++i) {
        Clip* button = row.buttonArr.at(i);
        EXPECT_EQ(button->name(), "cat_" + std::to_string(i));
        EXPECT_EQ(button->currentFrame(), 1);
        // Unlike the item row, this row spaces its buttons by their width.
        EXPECT_DOUBLE_EQ(button->x(), i * (button->width() + 10));
        EXPECT_EQ(button->getChildByNameAs<Clip>("itemIconMC")->currentFrame(), i + 1);
    }
}

// Gives the background frame of a thumbnail in the item row now on the stage: 2 while it is
// pressed and 1 otherwise.
int bgFrame(ShellGame& game, int thumb) {
    auto* clip = dynamic_cast<Clip*>(game.in("item_List_Sprite_SP", "thumb_" + std::to_string(thumb)));
    return clip->getChildByNameAs<Clip>("thumbBGMC")->currentFrame();
}

TEST(Rows, APressShowsOnlyThePressedButtonAndEveryReleaseClearsIt) {
    ShellGame game;
    game.tapIn("mainBT_Set_R", "bt_0");
    ASSERT_EQ(game.sceneClass(), "DressRoom");
    game.press(game.in("item_List_Sprite_SP", "thumb_1"));
    EXPECT_EQ(bgFrame(game, 1), 2);
    // The second press comes with no release in between, so pressing has to clear the earlier
    // highlight itself.
    game.press(game.in("item_List_Sprite_SP", "thumb_2"));
    EXPECT_EQ(bgFrame(game, 1), 1);
    EXPECT_EQ(bgFrame(game, 2), 2);
    // The finger is lifted at a fixed stage point, not on the thumbnail. That must clear the
    // highlight without choosing the item, which is why the hair is still on frame 1 afterwards.
    game.stage().pointerUp(400, 300);
    EXPECT_EQ(bgFrame(game, 2), 1);
    EXPECT_EQ(game.one<Clip>("hairMC")->currentFrame(), 1);

    auto* category = game.one<Clip>("cat_3");
    game.press(category);
    EXPECT_EQ(category->currentFrame(), 2);
    game.press(game.one("cat_1"));
    EXPECT_EQ(category->currentFrame(), 1);
    EXPECT_EQ(game.one<Clip>("cat_1")->currentFrame(), 2);
    game.stage().pointerUp(400, 300);
    EXPECT_EQ(game.one<Clip>("cat_1")->currentFrame(), 1);
    // The category presses ended the same way, so the first category is still the one shown.
    EXPECT_EQ(dynamic_cast<DressRoom*>(game.main->contentSP.get())->item_List_Index, 0);
}

TEST(Rows, AFingerBetweenTwoButtonsStillDragsTheRow) {
    ShellGame game;
    game.tapIn("mainBT_Set_R", "bt_0");
    auto* room = dynamic_cast<DressRoom*>(game.main->contentSP.get());
    ASSERT_NE(room, nullptr);
    for (const std::string left : {"thumb_1", "cat_1"}) {
        SCOPED_TRACE(left);
        const Rect button = game.one(left)->bounds(nullptr);
        // Neighbours are 10 units apart, so 5 past the right edge falls into the gap between two
        // buttons.
        const double x = button.right() + 5, y = button.y + button.height / 2;
        // The cast gives both branches of the conditional one pointer type.
        DisplayObject* dragged = left == "thumb_1" ? static_cast<DisplayObject*>(room->item_List_Sprite.get())
                                                   : room->item_menu_Instance_SP.get();
        const double before = dragged->x();
        game.stage().pointerDown(x, y);
        game.stage().pointerMove(x - 150, y);
        game.stage().pointerUp(x - 150, y);
        // Both rows are wide enough to stay within their limits after a move of 150, so the
        // release must not snap them elsewhere.
        EXPECT_DOUBLE_EQ(dragged->x(), before - 150);
    }
}

TEST(DressRoomLayout, TheBackdropCoversTheDisplayAndItsPodiumStaysUnderTheFeet) {
    const struct {
        int width, height;
    } sizes[] = {{800, 1280}, {480, 800}, {1080, 2340}, {720, 1280}, {1200, 1600}};
    // The reference shares are taken from the 800-wide display, which has to stay first in the
    // list; a size before it would be compared with zeros.
    double designPodiumX = 0, designPodiumY = 0;
    for (const auto& size : sizes) {
        SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height));
        ShellGame game(size.width, size.height);
        game.tapIn("mainBT_Set_R", "bt_0");
        const Rect bg = game.in("DressRoom", "bgMC")->bounds(nullptr);
        EXPECT_LE(bg.left(), 0);
        EXPECT_LE(bg.top(), 0);
        EXPECT_GE(bg.right(), size.width);
        EXPECT_GE(bg.bottom(), size.height);
        // Where the feet stand, as a share of the picture, is the same on every display.
        const Rect character = game.one("CharClass")->bounds(nullptr);
        // Dividing by the size of the picture makes the position independent of how far the
        // backdrop was scaled or shifted to cover the display.
        const double podiumX = (character.x + character.width / 2 - bg.x) / bg.width;
        const double podiumY = (character.bottom() - bg.y) / bg.height;
        if (size.width == 800) {
            designPodiumX = podiumX;
            designPodiumY = podiumY;
        }
        EXPECT_NEAR(podiumX, designPodiumX, 0.01);
        EXPECT_NEAR(podiumY, designPodiumY, 0.01);
        EXPECT_LE(game.one("DressRoomMenuClass")->bounds(nullptr).bottom(), game.main->copyright_Sp->y())
            << "the category row runs under the footer";
    }
}

// Dragged far to the left on a phone, each row comes to rest with its last button at the display's right
// edge.
TEST(Rows, OnAPhoneARowDroppedPastItsEndRestsAtTheRightEdge) {
    ShellGame game(480, 800);
    game.tapIn("mainBT_Set_R", "bt_0");
    auto* room = dynamic_cast<DressRoom*>(game.main->contentSP.get());
    ASSERT_NE(room, nullptr);
    // The scale is shared static state, so it is read after the game for this display has been
    // built.
    const double s = Quorin_Util::APP_STAGE_SCALE;
    ASSERT_DOUBLE_EQ(s, 0.63);
    for (const std::string first : {"thumb_1", "cat_1"}) {
        SCOPED_TRACE(first);
        DisplayObject* row = first == "thumb_1" ? static_cast<DisplayObject*>(room->item_List_Sprite.get())
                                                : room->item_menu_Instance.get();
        const Point at = ShellGame::centre(game.one(first));
        game.stage().pointerDown(at.x, at.y);
        // A move of 1200 pixels is about 1905 row units at this scale, further than the left limit
        // of either row, so the release has to pull the row back.
        game.stage().pointerMove(at.x - 1200, at.y);
        game.stage().pointerUp(at.x - 1200, at.y);
        // A margin of 5 units is 3.15 pixels at scale 0.63, which puts the last button's right
        // edge at 476.85.
        EXPECT_NEAR(row->bounds(nullptr).right(), 480 - DressRoom::limitNum * s, 1e-6);
        EXPECT_GT(row->bounds(nullptr).left(), -row->bounds(nullptr).width);
    }
}

} // namespace
} // namespace velmira::test
