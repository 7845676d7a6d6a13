/*
 * Dresses a character by moving each garment slot's clip to the frame of its item, and translates
 * between those frames and a text code. The frames are the record of what is worn: the change
 * methods write them, lookCode reads them back, and showLook writes them from decoded entries.
 * Single changes find their slot by name, while coding and decoding walk the three group vectors,
 * whose order the constructor fixes.
 */
#include "character/CharClass.h"

#include "character/GarmentCategory.h"
#include "common/LookCode.h"
#include "toolkit/Quorin_Util.h"

#include <iterator>
#include <map>

namespace velmira {

namespace {

constexpr const char* UPPER_SLOTS[] = {"hairMC", "upMC", "upUpMC", "glassMC"};
constexpr const char* LOWER_SLOTS[] = {"downMC", "downDownMC", "shoesMC"};
constexpr const char* ETC_SLOTS[] = {"hairUpMC", "ringEarMC", "ringNeckMC", "handRightAccMC", "donwAccMC"};
// The code's layout depends on these counts, so a slot name added without its LookCode count stops
// the build.
static_assert(std::size(UPPER_SLOTS) == LookCode::UPPER_SLOTS &&
              std::size(LOWER_SLOTS) == LookCode::LOWER_SLOTS && std::size(ETC_SLOTS) == LookCode::ETC_SLOTS);

// Undoes the + 1 of charInitFN. A missing slot reads as item 0, the same as an empty one.
int shownIndex(const Clip* slot) {
    return slot ? slot->currentFrame() - 1 : 0;
}

// A null slot still writes its "0", so later entries keep their positions. Slots on frames 4, 1
// and 2 append "3,0,1" and add 2 to worn.
void appendGroup(const std::vector<Clip*>& group, std::string& code, int& worn) {
    for (std::size_t k = 0; k < group.size(); ++k) {
        const int index = shownIndex(group[k]);
        code += (k == 0 ? "" : ",") + std::to_string(index);
        if (index != 0) {
            ++worn;
        }
    }
}

} // namespace

CharClass::CharClass() : Clip(Quorin_Util::symbolDef("Char_Doll"), Quorin_Util::symbolSource()) {
    setName("CharClass");
    // Stops the slots on frame 1, which is item 0, so a new character has a worn count of 0.
    for (const GarmentCategory& category : garmentCategories()) {
        charInitFN(slot(category.slot), 0);
    }
    // A slot that is not found is pushed as null on purpose: skipping it would shift the entries
    // after it.
    for (const char* name : UPPER_SLOTS) {
        upperItemArr.push_back(slot(name));
    }
    for (const char* name : LOWER_SLOTS) {
        lowerItemArr.push_back(slot(name));
    }
    for (const char* name : ETC_SLOTS) {
        etcItemArr.push_back(slot(name));
    }
}

Clip* CharClass::slot(const char* name) const {
    return getChildByNameAs<Clip>(name);
}

void CharClass::charInitFN(Clip* slot, int index) {
    if (slot) {
        slot->gotoAndStop(index + 1);
    }
}

void CharClass::changeHair(int index) {
    charInitFN(slot("hairMC"), index);
}
void CharClass::changeShirts(int index) {
    charInitFN(slot("upMC"), index);
}
void CharClass::changeJarket(int index) {
    charInitFN(slot("upUpMC"), index);
}
void CharClass::changeGlass(int index) {
    charInitFN(slot("glassMC"), index);
}
void CharClass::changePants(int index) {
    charInitFN(slot("downMC"), index);
}
void CharClass::changePantsDown(int index) {
    charInitFN(slot("downDownMC"), index);
}
void CharClass::changeShoes(int index) {
    charInitFN(slot("shoesMC"), index);
}
void CharClass::changeHairAcc(int index) {
    charInitFN(slot("hairUpMC"), index);
}
void CharClass::changeRingEar(int index) {
    charInitFN(slot("ringEarMC"), index);
}
void CharClass::changeRingNeck(int index) {
    charInitFN(slot("ringNeckMC"), index);
}
void CharClass::changeHandAcc(int index) {
    charInitFN(slot("handRightAccMC"), index);
}
void CharClass::changePantsAcc(int index) {
    charInitFN(slot("donwAccMC"), index);
}

bool CharClass::changeByType(const std::string& type, int index) {
    using Change = void (CharClass::*)(int);
    static const std::map<std::string, Change> changes = {
        {"HAIR", &CharClass::changeHair},        {"SHIRTS", &CharClass::changeShirts},
        {"JARKET", &CharClass::changeJarket},    {"GLASS", &CharClass::changeGlass},
        {"PANTS", &CharClass::changePants},      {"PANTS_DOWN", &CharClass::changePantsDown},
        {"SHOES", &CharClass::changeShoes},      {"HAIR_ACC", &CharClass::changeHairAcc},
        {"RING_EAR", &CharClass::changeRingEar}, {"RING_NECK", &CharClass::changeRingNeck},
        {"HAND_ACC", &CharClass::changeHandAcc}, {"PANTS_ACC", &CharClass::changePantsAcc},
    };
    // The lookup comes before any slot is touched, so an unknown type leaves the look as it was.
    auto found = changes.find(type);
    if (found == changes.end()) {
        return false;
    }
    (this->*found->second)(index);
    return true;
}

// Overwrites code. With charIndex 2, hair on frame 4, shirt on frame 2 and the rest on frame 1, it
// writes "2#3,1,0,0#0,0,0#0,0,0,0,0" and returns 2; charIndex does not count as worn.
int CharClass::lookCode(int charIndex, std::string& code) const {
    int worn = 0;
    code = std::to_string(charIndex) + "#";
    appendGroup(upperItemArr, code, worn);
    code += "#";
    appendGroup(lowerItemArr, code, worn);
    code += "#";
    appendGroup(etcItemArr, code, worn);
    return worn;
}

int CharClass::lookEntryIndex(const std::string& entry, int slotFrames) {
    // The length check limits how often the loop below multiplies by ten.
    if (entry.empty() || entry.size() > LookCode::MAX_INDEX_DIGITS) {
        return 0;
    }
    int index = 0;
    for (char c : entry) {
        if (c < '0' || c > '9') {
            return 0;
        }
        index = index * 10 + (c - '0');
    }
    // Frames run from 1, so a slot of five frames takes items 0 to 4: "4" gives 4 and "5" gives 0.
    return index < slotFrames ? index : 0;
}

void CharClass::showLook(const std::vector<std::string>& upArea, const std::vector<std::string>& downArea,
                         const std::vector<std::string>& etcArea) {
    const std::pair<const std::vector<Clip*>*, const std::vector<std::string>*> groups[] = {
        {&upperItemArr, &upArea}, {&lowerItemArr, &downArea}, {&etcItemArr, &etcArea}};
    for (const auto& [slots, entries] : groups) {
        // Runs over the slots, not the entries, so a short area puts its remaining slots back on
        // item 0 and nothing of the previous look stays on.
        for (std::size_t k = 0; k < slots->size(); ++k) {
            Clip* slotClip = (*slots)[k];
            const std::string entry = k < entries->size() ? (*entries)[k] : "";
            charInitFN(slotClip, slotClip ? lookEntryIndex(entry, slotClip->totalFrames()) : 0);
        }
    }
}

} // namespace velmira
