/*
 * Keeps a score that the stars set on press and the send button writes into the shared data
 * record. The score and the star clip's frame change together, so the picture matches what would
 * be sent.
 */
#include "popups/Pop_AddPoint_Class.h"

#include "platform/display/EventNames.h"
#include "popups/ScaledButton.h"
#include "state/CONFIG.h"
#include "toolkit/RouterEvent.h"

namespace velmira {

Pop_AddPoint_Class::Pop_AddPoint_Class()
    : Father("Pop_AddPoint_Class"), buttons_([this](int index) { upFN(index); }) {
    if (Clip* stars = artClip("pointStarMC")) {
        // The initial score is 1, so sending without touching a star submits 1.
        stars->gotoAndStop(pointValue_);
        for (int index = 0; index < STAR_COUNT; ++index) {
            Clip* star = stars->getChildByNameAs<Clip>("pointBT_" + std::to_string(index));
            if (!star) {
                continue;
            }
            star->setMouseChildren(false);
            // Names count from 0 and scores from 1: pointBT_0 gives 1, pointBT_4 gives 5.
            star->addEventListener(events::MouseDown, [this, index](Event&) { starDownFN(index + 1); });
        }
    }
    for (int index = 0; index < 2; ++index) {
        Clip* button = artClip("bt_" + std::to_string(index));
        if (button) {
            scaleInPlace(*button);
        }
        buttons_.add(button, index);
    }
}

void Pop_AddPoint_Class::starDownFN(int score) {
    pointValue_ = score;
    if (Clip* stars = artClip("pointStarMC")) {
        stars->gotoAndStop(score);
    }
}

void Pop_AddPoint_Class::upFN(int index) {
    if (index == 0) {
        CONFIG::DATA_OBJ.set("pointValue", static_cast<long long>(pointValue_));
        send(router::loading("ADD_POINT_LOADING"));
    } else {
        send(router::closePop());
    }
}

} // namespace velmira
