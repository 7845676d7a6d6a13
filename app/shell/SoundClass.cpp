/*
 * Stores the platform pointer as it stands, so PLATFORM must be set before SOUNDCLASS_INIT();
 * play() skips an empty callback.
 */
#include "shell/SoundClass.h"

#include "platform/Platform.h"
#include "shell/Quorin_Util.h"

namespace vm {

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

} // namespace vm
