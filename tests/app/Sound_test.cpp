/*
 * Checks the click sound in three ways: as raw synthesised samples, as bytes that SDL's disk
 * driver writes to a temporary file, and with a driver name SDL does not know. AudioDriver sets
 * the SDL driver variable, so it must be constructed before the Sound under test.
 */
#include "platform/backend/Sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class AudioDriver {
public:
    explicit AudioDriver(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        old_ = old ? old : "";
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriver() { setenv("SDL_AUDIODRIVER", old_.c_str(), 1); }

private:
    std::string old_;
};

TEST(Sound, TheClickIsShortAndNeverClips) {
    std::vector<int16_t> click = velmira::Sound::synthesiseClick(44100);
    // At 44100 samples a second these bounds are 441 and 4410 samples, so the click lasts between
    // 10 and 100 milliseconds.
    EXPECT_GT(click.size(), 44100u / 100);
    EXPECT_LT(click.size(), 44100u / 10);
    int peak = 0;
    for (int16_t s : click)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32000);
    EXPECT_LT(std::abs(click.back()), 200) << "it fades out instead of ending in a pop";
}

TEST(Sound, OverlappingClicksReachTheDevice) {
    fs::path file = fs::temp_directory_path() / ("velmira-click-" + std::to_string(::getpid()) + ".raw");
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    AudioDriver disk("disk");
    {
        // The Sound lives in its own block so that it is destroyed before the file is read back.
        velmira::Sound sound;
        ASSERT_TRUE(sound.audible()) << SDL_GetError();
        sound.playClick();
        // The click lasts more than 10 milliseconds, so the second one starts while the first is
        // still sounding.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sound.playClick();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(sound.playCount(), 2);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    size_t loud = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        // Samples are read low byte first, and the unsigned casts stop a negative byte from
        // spreading its sign: 0x10 then 0x27 gives 0x2710, which is 10000.
        int16_t s =
            static_cast<int16_t>((static_cast<uint8_t>(bytes[i + 1]) << 8) | static_cast<uint8_t>(bytes[i]));
        loud += std::abs(static_cast<int>(s)) > 2000;
    }
    EXPECT_GT(loud, 100u) << "the device heard nothing in " << bytes.size() << " bytes";
}

TEST(Sound, WithoutADeviceTheGamePlaysOnSilently) {
    AudioDriver none("no-such-driver");
    velmira::Sound sound;
    EXPECT_FALSE(sound.audible());
    // A click without a device still counts as played.
    sound.playClick();
    EXPECT_EQ(sound.playCount(), 1);
}

} // namespace
