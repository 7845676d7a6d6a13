/*
 * Checks the synthesised click as plain samples, then plays it through chosen SDL audio drivers:
 * one that writes to a file, one that does not exist, and ALSA. AudioDriver picks the driver
 * through the environment and must be made before the Sound, since SDL reads the variable when
 * audio is opened. CapturedStderr collects what the process prints meanwhile. A Sound is closed in
 * an inner scope before its output is examined.
 */
#include "platform/backend/Sound.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class AudioDriver {
public:
    explicit AudioDriver(const char* driver) {
        const char* old = std::getenv("SDL_AUDIODRIVER");
        // Copied into a string because the setenv() that follows may invalidate the pointer from
        // getenv().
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
    // 10 and 100 ms.
    EXPECT_GT(click.size(), 44100u / 100);
    EXPECT_LT(click.size(), 44100u / 10);
    int peak = 0;
    for (int16_t s : click)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);
    // A 16-bit sample ends at 32767, so a peak below 32000 has not hit the limit.
    EXPECT_LT(peak, 32000);
    EXPECT_LT(std::abs(click.back()), 200) << "it fades out instead of ending in a pop";
}

TEST(Sound, OverlappingClicksReachTheDevice) {
    fs::path file = fs::temp_directory_path() / ("velmira-click-" + std::to_string(::getpid()) + ".raw");
    // SDL's disk driver writes the samples to this file in place of a device. The name has to be
    // set before the Sound opens.
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    AudioDriver disk("disk");
    {
        velmira::Sound sound;
        ASSERT_TRUE(sound.audible()) << SDL_GetError();
        sound.playClick();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // The first click lasts longer than the 10 ms pause, so the two overlap.
        sound.playClick();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(sound.playCount(), 2);
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(file);
    size_t loud = 0;
    // Two bytes make a sample, low byte first: D1 07 becomes 0x07D1 = 2001 and just counts as
    // loud. The i + 1 test drops an odd byte at the end.
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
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
    sound.playClick();
    // The count goes up for each playClick(), whether or not a device took it.
    EXPECT_EQ(sound.playCount(), 1);
}

// Standard error of the process, into a file, while it lives.
class CapturedStderr {
public:
    CapturedStderr() : path_(fs::temp_directory_path() / ("velmira-stderr-" + std::to_string(::getpid()))) {
        // Flushed before the switch so that text already buffered goes to the old target and not
        // into the file.
        std::fflush(stderr);
        // Redirecting descriptor 2 itself also catches what C libraries such as ALSA print. The
        // duplicate keeps the old target for restore().
        saved_ = ::dup(2);
        int file = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, 2);
        ::close(file);
    }
    ~CapturedStderr() { restore(); }
    std::string text() {
        // Restoring first flushes the last output into the file before it is read.
        restore();
        std::ifstream in(path_);
        std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        fs::remove(path_);
        return all;
    }

private:
    void restore() {
        // -1 means already restored, so the destructor does nothing after text() has run.
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    fs::path path_;
    int saved_ = -1;
};

// Where ALSA finds no card (these machines), the game says so in one line of its own and nothing else.
TEST(Sound, WithoutADeviceTheGameSaysSoOnceAndAlsaSaysNothing) {
    AudioDriver alsa("alsa");
    // Started before the Sound exists and read after it is gone, so messages from opening and
    // closing are caught too.
    CapturedStderr err;
    bool audible = false;
    {
        velmira::Sound sound;
        audible = sound.audible();
        sound.playClick();
    }
    std::string text = err.text();
    EXPECT_EQ(text.find("ALSA lib"), std::string::npos) << text;
    // Both outcomes pass, as machines differ: a working device must print nothing, a missing one a
    // single line.
    if (audible) {
        EXPECT_EQ(text, "");
    } else {
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        EXPECT_NE(text.find("without sound"), std::string::npos) << text;
    }
}

} // namespace
