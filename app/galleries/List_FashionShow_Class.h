#pragma once

#include "galleries/GalleryCell.h"

namespace velmira {

// A cell of the fashion show: the entry, its score, the owner's ID and flag and the number of scores.
class List_FashionShow_Class : public GalleryCell {
public:
    List_FashionShow_Class();

    const char* className() const override { return "List_FashionShow_Class"; }

    void showInfoID();
    void showInfoVote();
    void showInfoFlag();

protected:
    void showInfo() override;
};

} // namespace velmira
