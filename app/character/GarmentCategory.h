/*
 * Holds the constant table that ties a garment's item art, change type and character slot
 * together. A row's position is the category index that the category row sends and the item row
 * looks up, so the row order is part of the contract.
 */
#pragma once

#include <array>
#include <string>

namespace velmira {

// One of the twelve garment categories, indexed in look-code slot order.
struct GarmentCategory {
    const char* itemArt;
    const char* changeType;
    const char* slot;
};

inline constexpr int GARMENT_CATEGORY_COUNT = 12;

inline const std::array<GarmentCategory, GARMENT_CATEGORY_COUNT>& garmentCategories() {
    // Rows left out would hold null names, so the count and the rows must change together.
    static constexpr std::array<GarmentCategory, GARMENT_CATEGORY_COUNT> table = {{
        {"Char_Hair", "HAIR", "hairMC"},
        {"Char_Shirts", "SHIRTS", "upMC"},
        {"Char_Jarket", "JARKET", "upUpMC"},
        {"Char_Glass", "GLASS", "glassMC"},
        {"Char_Pants", "PANTS", "downMC"},
        {"Char_Pants_Down", "PANTS_DOWN", "downDownMC"},
        {"Char_Shoes", "SHOES", "shoesMC"},
        {"Char_Hair_Acc", "HAIR_ACC", "hairUpMC"},
        {"Char_Ring_Ear", "RING_EAR", "ringEarMC"},
        {"Char_Ring_Neck", "RING_NECK", "ringNeckMC"},
        {"Char_Hand_Acc", "HAND_ACC", "handRightAccMC"},
        {"Char_Pants_Acc", "PANTS_ACC", "donwAccMC"},
    }};
    return table;
}

} // namespace velmira
