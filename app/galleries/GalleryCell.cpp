/*
 * Draws one look of a gallery page from a record it shares with the scene. parsingDataObj builds
 * the character and draws everything; redraw leaves the character alone and refreshes only what a
 * score can change. Clips missing from the art are skipped.
 */
#include "galleries/GalleryCell.h"

#include "character/CharClass.h"
#include "toolkit/Quorin_Util.h"

#include <algorithm>
#include <cmath>

namespace velmira {

namespace {

double orZero(double value) {
    return std::isfinite(value) ? value : 0;
}

} // namespace

GalleryCell::GalleryCell(const std::string& symbol)
    : Clip(Quorin_Util::symbolDef(symbol), Quorin_Util::symbolSource()) {
    setName(symbol);
    if (Clip* star = part("scoreMC_Small")) {
        star->gotoAndStop(1);
        star->setVisible(false);
    }
    if (Clip* marker = part("iconMobileMC")) {
        marker->gotoAndStop(1);
    }
}

Clip* GalleryCell::part(const std::string& name) const {
    return getChildByNameAs<Clip>(name);
}

// A sum of 17 over 5 scores averages 3.4, rounds up to 4 and gives frame 5; averages above 5 stay
// on frame 6.
int GalleryCell::starFrame(double point, double opinionCount) {
    // The negated comparisons also catch NaN, for which a plain <= 0 test would be false.
    if (!(opinionCount > 0) || !(point > 0) || !std::isfinite(point) || !std::isfinite(opinionCount)) {
        return 1;
    }
    return static_cast<int>(std::clamp(std::ceil(point / opinionCount), 0.0, 5.0)) + 1;
}

std::string GalleryCell::decimal(double value) {
    constexpr double kLargest = 1e15;
    // Clamped first, because llround has no defined result for a value outside the range of long
    // long.
    return std::to_string(std::llround(std::clamp(orZero(value), -kLargest, kLargest)));
}

int GalleryCell::flagFrame(double memberFlag) {
    // Flag 0 gives frame 1 and flag 12 frame 13; -1, 12.5 or NaN give frame 198.
    const bool named = std::isfinite(memberFlag) && memberFlag >= 0 && memberFlag < kNoFlag &&
                       memberFlag == std::floor(memberFlag);
    return static_cast<int>(named ? memberFlag : kNoFlag) + 1;
}

void GalleryCell::parsingDataObj() {
    showChar();
    showInfo();
    showMobile();
}

void GalleryCell::redraw() {
    changeShowState();
    showInfo();
    showMobile();
}

void GalleryCell::showChar() {
    // The old character leaves the holder before charInstance is replaced, or the two would be
    // drawn over each other.
    Clip* pos = part("posMC");
    if (pos && charInstance) {
        pos->removeChild(charInstance.get());
    }
    charInstance = std::make_shared<CharClass>();
    charInstance->setMouseEnabled(false);
    charInstance->showLook(dataObj->upArea, dataObj->downArea, dataObj->etcArea);
    if (pos) {
        pos->addChild(charInstance);
    }
    changeShowState();
}

void GalleryCell::changeShowState() {
    if (Clip* star = part("scoreMC_Small")) {
        star->setVisible(look().fashionShowBool == 1);
        star->gotoAndStop(starFrame(look().velmiraPoint, look().velmiraOpinionCount));
    }
}

void GalleryCell::showMobile() {
    if (Clip* marker = part("iconMobileMC")) {
        marker->gotoAndStop(look().mobile == 1 ? 1 : 2);
    }
}

} // namespace velmira
