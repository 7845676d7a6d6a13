/*
 * Draws a contact sheet of the garments and saves it as a picture, checking on the way that each
 * item reaches its slot. A first game measures the art, and a second one is built with a display
 * just large enough for the grid, in which each cell holds a scaled character wearing a single
 * item.
 */
#include "ShellHarness.h"

#include "character/CharClass.h"
#include "character/GarmentCategory.h"
#include "platform/display/Shape.h"

#include <filesystem>

namespace velmira::test {
namespace {

// One row per category, one character per item wearing that item alone; kept as test output to look at.
TEST(DressRoomArt, SheetOfEveryItemOfEveryCategoryOnTheCharacter) {
    constexpr double CELL_W = 110, CELL_H = 215, SCALE = 0.25;
    int columns = 0;
    {
        // Clips are made while a game exists, and this one ends with the block, before the sized
        // game is built.
        ShellGame probe;
        for (const GarmentCategory& category : garmentCategories()) {
            // The category with the most items sets the width of the sheet; shorter rows leave
            // empty cells.
            columns = std::max(columns, Quorin_Util::makeClip(category.itemArt)->totalFrames());
        }
    }
    const int width = static_cast<int>(columns * CELL_W);
    const int height = static_cast<int>(GARMENT_CATEGORY_COUNT * CELL_H);
    ShellGame game(width, height);
    auto sheet = std::make_shared<Container>();
    sheet->addChild(std::make_shared<Shape>(Drawing::rect(width, height, 0xFFF8E1, 1)));
    for (int c = 0; c < GARMENT_CATEGORY_COUNT; ++c) {
        const GarmentCategory& category = garmentCategories()[c];
        const int items = Quorin_Util::makeClip(category.itemArt)->totalFrames();
        for (int i = 0; i < items; ++i) {
            auto character = std::make_shared<CharClass>();
            ASSERT_TRUE(character->changeByType(category.changeType, i));
            EXPECT_EQ(character->getChildByNameAs<Clip>(category.slot)->currentFrame(), i + 1)
                << category.slot << " " << i;
            character->setScale(SCALE);
            // Item 2 of category 1 goes to x 2 * 110 + 55 = 275 and y 215 + 8 = 223.
            character->setPosition(i * CELL_W + CELL_W / 2, c * CELL_H + 8);
            sheet->addChild(character);
        }
    }
    game.stage().addChild(sheet);
    std::filesystem::create_directories(VELMIRA_SHOT_OUTPUT);
    std::string error;
    EXPECT_TRUE(game.backend.savePng(std::string(VELMIRA_SHOT_OUTPUT) + "/dressroom-items.png", error))
        << error;
}

} // namespace
} // namespace velmira::test
