#pragma once

#include "galleries/GalleryCell.h"

namespace velmira {

// A cell of the my room and the friend room: the look, its score while it is entered in the show, the
// not-entered marker otherwise.
class List_Basic_Class : public GalleryCell {
public:
    List_Basic_Class();

    const char* className() const override { return "List_Basic_Class"; }

    void changeShowState() override;
};

} // namespace velmira
