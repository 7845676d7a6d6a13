#pragma once

#include "platform/display/Clip.h"

#include <string>
#include <vector>

namespace velmira {

// The item row of one garment category: one ItemThumbClip per item of its art, named thumb_0 ... A release
// on a thumbnail raises "CHANGE_CHAR_ITEM_CONTENTSP" with the item index and the category's change type.
class ItemThumbClipClass : public Clip {
public:
    static constexpr double GAP = 10;

    explicit ItemThumbClipClass(int category);

    const char* className() const override { return "ItemThumbClipClass"; }

    // Every thumbnail background back to frame 1.
    void btInit();

    int type;
    int totalCount = 0;
    std::string charChangeType;
    std::vector<Clip*> thumbArr;

private:
    void addThumb(const std::string& itemArt, int index);
    void downFN(Clip& thumb);
    void upFN(int index);

    static Clip* background(Clip& thumb);
};

} // namespace velmira
