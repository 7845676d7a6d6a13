#pragma once

#include "platform/display/Clip.h"
#include "state/LookRecord.h"

#include <memory>
#include <string>

namespace velmira {

class CharClass;

// One look on a gallery page: its character, its score and a few facts, drawn from the record of the held
// block itself, so what a scene changes on it is still there when the page is built again.
class GalleryCell : public Clip {
public:
    explicit GalleryCell(const std::string& symbol);

    // Dresses the character in the record's look and draws the rest of it.
    void parsingDataObj();
    // Draws the score and the facts again, after a scene changed the record.
    void redraw();
    void showChar();
    virtual void changeShowState();
    void showMobile();

    // The frame of a star clip for a sum of scores over a number of scores: 1 without scores, else the
    // average rounded up, plus 1, within the clip's six frames.
    static int starFrame(double point, double opinionCount);
    // A number of the list as its decimal text; a missing number reads as 0.
    static std::string decimal(double value);
    // The flag number that stands for no flag.
    static constexpr double kNoFlag = 197;
    // The frame of a flag clip for a flag number; a number that names no flag shows the no-flag frame.
    static int flagFrame(double memberFlag);

    std::shared_ptr<LookRecord> dataObj = std::make_shared<LookRecord>();
    long long dataArrIndex = 0;
    int index = 0;

    std::shared_ptr<CharClass> charInstance;

protected:
    virtual void showInfo() {}
    const LookRecord& look() const { return *dataObj; }
    Clip* part(const std::string& name) const;
};

} // namespace velmira
