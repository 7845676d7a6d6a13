#include "screens/About.h"

#include "shell/Quorin_Util.h"

namespace vm {

About::About() : Father("About"), back_([this](int) { backKeyFN(); }, ButtonGroup::Kind::Single) {
    // Drawn for the design size, the page follows the app scale like every other page, or its text would run
    // off displays narrower than the design.
    scaleAndCentre("about_ConMC");
    fitTopAndLogo();
    if (Clip* back = artClip("bt_back")) {
        Quorin_Util::SCALE_FN(*back);
        back_.add(back, 0);
    }
}

void About::backKeyFN() {
    send("CHANGE_MAINSP_CONTENTSP", {{"scene", "INDEX"}});
}

} // namespace vm
