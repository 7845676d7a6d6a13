#pragma once

#include <functional>

namespace velmira {

// Holder of the one click sound.
class SoundClass {
public:
    // Plays the click from its start; overlapping playbacks are allowed.
    static inline std::function<void()> OKSOUND;

    static void SOUNDCLASS_INIT();
    static void play();
};

} // namespace velmira
