#include "galleries/List_FashionShow_Class.h"

#include "platform/display/TextField.h"

#include <cmath>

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
        id->setText(look().memberID);
    }
}

void List_FashionShow_Class::showInfoVote() {
    if (auto* votes = getChildByNameAs<TextField>("voteT")) {
        votes->setText(decimal(look().velmiraOpinionCount));
    }
}

void List_FashionShow_Class::showInfoFlag() {
    if (Clip* flag = part("flagMC")) {
        // A look that names no flag number shows flag 0 here, while the detail view shows no flag.
        flag->gotoAndStop(flagFrame(std::isfinite(look().memberFlag) ? look().memberFlag : 0));
    }
}

} // namespace velmira
