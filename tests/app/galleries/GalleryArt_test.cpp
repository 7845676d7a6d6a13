/*
 * Checks that the gallery art has the names, frame counts and positions the gallery scenes look
 * up, and draws sample pages of it to PNG files. A table of views and their children drives the
 * first test; two more check a cell's children across a frame change and the position of two
 * buttons. The helpers further down fill a list or detail view with figures and texts, and the
 * last test puts the results on the stage one at a time and saves them. Each test makes a
 * ShellGame before it makes a clip.
 */
#include "ShellHarness.h"

#include "character/CharClass.h"
#include "platform/display/TextField.h"

#include <filesystem>

namespace velmira::test {
namespace {

// Returns the full list of matches, so a caller can tell a missing name (empty) from a duplicate
// (two or more). Code that takes element 0 straight away relies on the name being present.
std::vector<DisplayObject*> named(DisplayObject* root, const std::string& name) {
    std::vector<DisplayObject*> found;
    collectNamed(root, name, found);
    return found;
}

// What the gallery scenes look up in their art: each name once in its view (the scenes search depth
// first), a clip with its frame count or a text field.
struct Child {
    const char* name;
    int frames; // 0: a text field
};

struct View {
    const char* symbol;
    std::vector<Child> children;
};

// Names the three list views share; those that only some of them have, such as Bt_Set or btTop_2,
// are added per view in views().
const std::vector<Child> kListCommon = {{"bgMC", 1},    {"bt_back", 2},   {"btTop_0", 2},
                                        {"btTop_1", 2}, {"controlMC", 1}, {"prev_bt", 2},
                                        {"next_bt", 2}, {"countTxt", 0},  {"noDataMC", 1}};
const std::vector<Child> kDetailCommon = {
    {"bgMC", 1},         {"bt_back", 2}, {"btTop_0", 2},      {"btTop_1", 2},    {"btTop_2", 2},
    {"charPosMC", 1},    {"btSet", 1},   {"detailInfoMC", 1}, {"starClipMC", 6}, {"nameTxt", 0},
    {"totalVoteTxt", 0}, {"rankTxt", 0}, {"scoreMC", 1}};

// Takes the common list by value and appends to that copy, so kListCommon and kDetailCommon stay
// unchanged for the next view.
std::vector<Child> with(std::vector<Child> common, const std::vector<Child>& more) {
    common.insert(common.end(), more.begin(), more.end());
    return common;
}

// Builds the table on the first call and returns the same one afterwards. The call comes from a
// running test, when the common lists above are already initialised.
const std::vector<View>& views() {
    static const std::vector<View> all = {
        {"MyRoom_List", with(kListCommon, {{"myFriendCreateMC", 1},
                                           {"friendCountTxt", 0},
                                           {"createCountTxt", 0},
                                           {"Bt_Set", 1},
                                           {"bt_0", 2},
                                           {"bt_1", 2},
                                           {"bt_2", 2}})},
        {"FashionShow_List", with(kListCommon, {{"fashionShowInfoMC", 1},
                                                {"cateTxt", 0},
                                                {"totalAttendTxt", 0},
                                                {"Bt_Set", 1},
                                                {"bt_0", 2},
                                                {"bt_1", 2},
                                                {"bt_2", 2}})},
        {"FriendRoom_List", with(kListCommon, {{"myFriendCreateMC", 1},
                                               {"friendCountTxt", 0},
                                               {"flagMC", 198},
                                               {"createCountTxt", 0},
                                               {"btTop_2", 2}})},
        {"MyRoom_Detail", with(kDetailCommon, {{"bt_0", 2}, {"bt_1", 2}, {"bt_2", 2}})},
        {"FashionShow_Detail",
         with(kDetailCommon, {{"bt_0", 2}, {"bt_1", 2}, {"flagMC", 198}, {"idTxt", 0}})},
        {"FriendRoom_Detail", with(kDetailCommon, {{"flagMC", 198}, {"friendIDTxt", 0}})},
        {"List_Basic_Class",
         {{"posMC", 1}, {"scoreMC_Small", 6}, {"iconMobileMC", 2}, {"scoreMC_Small_No", 1}}},
        {"List_FashionShow_Class",
         {{"posMC", 1},
          {"scoreMC_Small", 6},
          {"iconMobileMC", 2},
          {"flagMC", 198},
          {"idT", 0},
          {"voteT", 0}}},
    };
    return all;
}

TEST(GalleryArt, ViewsAndCellsHaveTheirNamedChildrenOnceWithTheirFrames) {
    ShellGame game;
    for (const View& view : views()) {
        auto clip = Quorin_Util::makeClip(view.symbol);
        ASSERT_TRUE(game.backend.library().has(view.symbol)) << view.symbol;
        for (const Child& child : view.children) {
            auto found = named(clip.get(), child.name);
            // Asserted before found[0] is read: a missing name ends the test here instead of
            // indexing an empty vector. A duplicate fails too, because a search by name would then
            // depend on the order of the children.
            ASSERT_EQ(found.size(), 1u) << view.symbol << " holds " << child.name << " once";
            if (child.frames == 0) {
                EXPECT_NE(dynamic_cast<TextField*>(found[0]), nullptr) << view.symbol << "." << child.name;
                continue;
            }
            auto* inner = dynamic_cast<Clip*>(found[0]);
            ASSERT_NE(inner, nullptr) << view.symbol << "." << child.name << " is a clip";
            EXPECT_EQ(inner->totalFrames(), child.frames) << view.symbol << "." << child.name;
        }
    }
    EXPECT_EQ(game.backend.library().frameCount("List_Basic_Class"), 2) << "normal and pressed";
    EXPECT_EQ(game.backend.library().frameCount("List_FashionShow_Class"), 2);
}

TEST(GalleryArt, CellChildrenKeepTheirStateWhenTheCellIsPressed) {
    ShellGame game;
    for (const char* symbol : {"List_Basic_Class", "List_FashionShow_Class"}) {
        auto cell = Quorin_Util::makeClip(symbol);
        auto* pos = cell->getChildByNameAs<Clip>("posMC");
        ASSERT_NE(pos, nullptr) << symbol;
        auto figure = std::make_shared<CharClass>();
        pos->addChild(figure);
        cell->getChildByNameAs<Clip>("scoreMC_Small")->gotoAndStop(4);
        cell->getChildByNameAs<Clip>("iconMobileMC")->setVisible(false);
        // Pressing moves the cell to frame 2. If that made new children instead of keeping those
        // already there, the figure in posMC, the chosen score frame and the hidden icon would be
        // lost, so the check below compares the pointer and not just the name.
        cell->gotoAndStop(2);
        auto* pressed = cell->getChildByNameAs<Clip>("posMC");
        EXPECT_EQ(pressed, pos) << symbol << ": the character stays in the pressed frame";
        EXPECT_EQ(cell->getChildByNameAs<Clip>("scoreMC_Small")->currentFrame(), 4) << symbol;
        EXPECT_FALSE(cell->getChildByName("iconMobileMC")->visible()) << symbol;
        cell->gotoAndStop(1);
        EXPECT_EQ(cell->getChildByNameAs<Clip>("posMC"), pos) << symbol << ": and back in the normal frame";
        // The scale has a lower and an upper bound. 800 units at this scale must stay below the
        // cell's height: for a cell 344 high, the scale has to be under 0.43.
        EXPECT_GT(pos->scaleX(), 0.2) << symbol << ": posMC gives the figure its cell size";
        EXPECT_LT(pos->scaleX() * 800, cell->height()) << symbol << ": the figure fits the cell";
    }
}

TEST(GalleryArt, BothEntryButtonsOfTheMyRoomDetailStandOnOneSpot) {
    ShellGame game;
    auto detail = Quorin_Util::makeClip("MyRoom_Detail");
    // The my room shows bt_1 for a look outside the show and bt_2 for an entered one, so the two
    // replace each other and must not jump when they swap.
    auto enter = named(detail.get(), "bt_1");
    auto withdraw = named(detail.get(), "bt_2");
    ASSERT_EQ(enter.size(), 1u);
    ASSERT_EQ(withdraw.size(), 1u);
    EXPECT_DOUBLE_EQ(enter[0]->x(), withdraw[0]->x());
    EXPECT_DOUBLE_EQ(enter[0]->y(), withdraw[0]->y());
}

// The parts depend on k alone, so the pictures show the same figures on each run. For k = 3, a is
// 4, b is 5 and c is 3, which gives {4, 5, 3}, {5, 4, 3, 4} and {3, 5, 4, 5, 3}.
std::shared_ptr<CharClass> dressedFigure(int k) {
    auto figure = std::make_shared<CharClass>();
    const std::string a = std::to_string(1 + k % 5), b = std::to_string(2 + k % 7), c = std::to_string(k % 4);
    figure->showLook({a, b, c}, {b, a, c, a}, {c, b, a, b, c});
    return figure;
}

// A view without that name is left alone, as the loop has nothing to visit; this lets listPage()
// and detailPage() set the same texts on views that differ. Where the name exists, it must belong
// to a TextField.
void setText(DisplayObject* root, const std::string& name, const std::string& value) {
    for (DisplayObject* field : named(root, name)) {
        dynamic_cast<TextField*>(field)->setText(value);
    }
}

// A list view with a page of eight dressed cells laid out as the scenes lay them out (4 a row, a gap of 4,
// under the menu or the header), at design size.
// (An empty list: no cells, the empty-list clip, no arrows.)
std::shared_ptr<Container> listPage(const char* view, const char* cellArt, bool empty) {
    const double cellW = 180, cellH = 344, gap = 4;
    auto page = std::make_shared<Container>();
    auto list = Quorin_Util::makeClip(view);
    named(list.get(), "noDataMC")[0]->setVisible(empty);
    named(list.get(), "prev_bt")[0]->setVisible(!empty);
    named(list.get(), "next_bt")[0]->setVisible(!empty);
    setText(list.get(), "friendCountTxt", std::string(view) == "FriendRoom_List" ? "lilyrose" : "3");
    setText(list.get(), "createCountTxt", empty ? "0" : "12");
    setText(list.get(), "totalAttendTxt", empty ? "0" : "128");
    setText(list.get(), "countTxt", empty ? "1/0" : "2/16");
    page->addChild(list);
    if (empty) {
        return page;
    }
    // FriendRoom_List has no Bt_Set, so its header myFriendCreateMC is measured instead.
    // FashionShow_List has the menu but not that header, so neither name would do for all three
    // views.
    const bool hasMenu = !named(list.get(), "Bt_Set").empty();
    const Rect above = named(list.get(), hasMenu ? "Bt_Set" : "myFriendCreateMC")[0]->bounds(nullptr);
    const double top = above.y + above.height + 10;
    // Centres the row in the 800 wide design: 4 cells of 180 and 3 gaps of 4 make 732, which
    // leaves 34 on either side.
    const double left = (800 - (4 * cellW + 3 * gap)) / 2;
    for (int k = 0; k < 8; ++k) {
        auto cell = Quorin_Util::makeClip(cellArt);
        // k % 4 is the column and k / 4, an integer division, the row: k = 5 is column 1 of row 1,
        // at x = 34 + 184 = 218 and y = top + 348.
        cell->setPosition(left + (k % 4) * (cellW + gap), top + (k / 4) * (cellH + gap));
        cell->getChildByNameAs<Clip>("posMC")->addChild(dressedFigure(k));
        cell->getChildByNameAs<Clip>("scoreMC_Small")->gotoAndStop(1 + k % 6);
        // Where the cell art has this clip, k = 2 and k = 5 show it in place of the score.
        // List_FashionShow_Class has none, so its score stays visible.
        if (auto* no = cell->getChildByName("scoreMC_Small_No")) {
            no->setVisible(k % 3 == 2);
            cell->getChildByName("scoreMC_Small")->setVisible(k % 3 != 2);
        }
        if (auto* flag = cell->getChildByNameAs<Clip>("flagMC")) {
            // Spreads the flags over the 198 frames: k = 7 gives 1 + 119 = 120, still in range.
            flag->gotoAndStop(1 + 17 * k);
            setText(cell.get(), "idT", k == 3 ? "starlit8" : "runway" + std::to_string(k));
            setText(cell.get(), "voteT", k == 7 ? "999" : std::to_string(7 * k));
        }
        cell->getChildByNameAs<Clip>("iconMobileMC")->gotoAndStop(k == 5 ? 2 : 1);
        if (k == 1) {
            cell->gotoAndStop(2);
        }
        page->addChild(cell);
    }
    return page;
}

// The my room's look is one not entered in the show; the others are entered and scored.
std::shared_ptr<Clip> detailPage(const char* view) {
    auto detail = Quorin_Util::makeClip(view);
    const bool entered = std::string(view) != "MyRoom_Detail";
    dynamic_cast<Container*>(named(detail.get(), "charPosMC")[0])->addChild(dressedFigure(3));
    setText(detail.get(), "nameTxt", "Spring Picnic");
    setText(detail.get(), "rankTxt", entered ? "17" : "");
    setText(detail.get(), "totalVoteTxt", entered ? "4" : "");
    setText(detail.get(), "idTxt", "starlit8");
    setText(detail.get(), "friendIDTxt", "lilyrose");
    named(detail.get(), "scoreMC")[0]->setVisible(entered);
    dynamic_cast<Clip*>(named(detail.get(), "starClipMC")[0])->gotoAndStop(entered ? 6 : 1);
    // MyRoom_Detail has no flagMC, so this is a loop that may run zero times and not an access to
    // element 0.
    for (DisplayObject* flag : named(detail.get(), "flagMC")) {
        dynamic_cast<Clip*>(flag)->gotoAndStop(52);
    }
    return detail;
}

// Every view, the list views with a full page, on a large and a small phone, kept as test output to look
// at. The design is scaled to the display's height and centred, as the scenes place it.
TEST(GalleryArt, PicturesOfEveryViewWithAFullPage) {
    std::filesystem::create_directories(VELMIRA_SHOT_OUTPUT);
    const struct {
        const char* list;
        const char* detail;
        const char* cell;
    } scenes[] = {{"MyRoom_List", "MyRoom_Detail", "List_Basic_Class"},
                  {"FashionShow_List", "FashionShow_Detail", "List_FashionShow_Class"},
                  {"FriendRoom_List", "FriendRoom_Detail", "List_Basic_Class"}};
    for (const auto& [width, height] : {std::pair{800, 1280}, std::pair{480, 800}}) {
        ShellGame game(width, height);
        const double scale = height / 1280.0;
        const std::string size = "-" + std::to_string(width) + "x" + std::to_string(height) + ".png";
        for (const auto& scene : scenes) {
            for (const char* what : {"page", "empty", "detail"}) {
                // Removes the previous page and whatever else is on the stage, so a picture shows
                // one page alone.
                game.stage().removeChildren();
                const std::string kind = what;
                std::shared_ptr<Container> page;
                if (kind == "detail") {
                    page = detailPage(scene.detail);
                } else {
                    page = listPage(scene.list, scene.cell, kind == "empty");
                }
                page->setScale(scale);
                // At 800x1280 the scale is 1 and x is 0. At 480x800 the scale is 0.625, the design
                // is 500 wide and x is -10, so 10 pixels fall off the display on either side.
                page->setX((width - 800 * scale) / 2);
                game.stage().addChild(page);
                std::string error;
                // The suffix keeps the two pictures of a list apart, as in MyRoom_List-480x800.png
                // and MyRoom_List-empty-480x800.png.
                const std::string file =
                    (kind == "detail" ? scene.detail
                                      : scene.list + std::string(kind == "empty" ? "-empty" : "")) +
                    size;
                EXPECT_TRUE(game.backend.savePng(std::string(VELMIRA_SHOT_OUTPUT) + "/" + file, error))
                    << error;
            }
        }
    }
}

} // namespace
} // namespace velmira::test
