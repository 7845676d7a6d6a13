/*
 * Writes memberID, the number of scores and the flag into the cell's named children, skipping one
 * that is absent. The flag is set to the kNoFlag frame at construction, so a cell shows no
 * player's flag before showInfo has run.
 */
#include "galleries/List_FashionShow_Class.h"

#include "platform/display/TextField.h"

namespace velmira {

List_FashionShow_Class::List_FashionShow_Class() : GalleryCell("List_FashionShow_Class") {
    if (Clip* flag = part("flagMC")) {
        flag->gotoAndStop(flagFrame(kNoFlag));
    }
}

void List_FashionShow_Class::showInfo() {
    showInfoID();
    showInfoVote();
    showInfoFlag();
}

void List_FashionShow_Class::showInfoID() {
    if (auto* id = getChildByNameAs<TextField>("idT")) {
        id->setText(memberID);
    }
}

void List_FashionShow_Class::showInfoVote() {
    if (auto* votes = getChildByNameAs<TextField>("voteT")) {
        votes->setText(decimal(velmiraOpinionCount));
    }
}

void List_FashionShow_Class::showInfoFlag() {
    if (Clip* flag = part("flagMC")) {
        flag->gotoAndStop(flagFrame(memberFlag));
    }
}

} // namespace velmira
