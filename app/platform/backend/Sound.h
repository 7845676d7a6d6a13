#pragma once

#include <cstdint>
#include <vector>

struct Mix_Chunk;

namespace velmira {

/// The one click sound, synthesised at start. Playbacks overlap. Without an audio device the game
/// plays on silently.
class Sound {
public:
    Sound();
    ~Sound();
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;

    void playClick();
    bool audible() const { return chunk_ != nullptr; }
    int playCount() const { return plays_; }

    /// A short, soft "tick": a decaying pitch sweep, mono 16-bit.
    static std::vector<int16_t> synthesiseClick(int sampleRate);

private:
    Mix_Chunk* chunk_ = nullptr;
    bool opened_ = false;
    int plays_ = 0;
};

} // namespace velmira
