/*
 * Hides the not-entered marker until a look's state is shown, then shows it for any
 * fashionShowBool other than 1.
 */
#include "galleries/List_Basic_Class.h"

namespace velmira {

List_Basic_Class::List_Basic_Class() : GalleryCell("List_Basic_Class") {
    if (Clip* marker = part("scoreMC_Small_No")) {
        marker->setVisible(false);
    }
}

void List_Basic_Class::changeShowState() {
    GalleryCell::changeShowState();
    if (Clip* marker = part("scoreMC_Small_No")) {
        marker->setVisible(look().fashionShowBool != 1);
    }
}

} // namespace velmira
