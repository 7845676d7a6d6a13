/*
 * play() does nothing while OKSOUND is empty; SOUNDCLASS_INIT() fills it with a callback that
 * keeps the PLATFORM pointer of that moment, so PLATFORM must be set first.
 */
#include "toolkit/SoundClass.h"

#include "platform/backend/Platform.h"
#include "toolkit/Quorin_Util.h"

namespace velmira {

void SoundClass::SOUNDCLASS_INIT() {
    Platform* platform = Quorin_Util::PLATFORM;
    OKSOUND = [platform] {
        if (platform) {
            platform->playClick();
        }
    };
}

void SoundClass::play() {
    if (OKSOUND) {
        OKSOUND();
    }
}

} // namespace velmira
