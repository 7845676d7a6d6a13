/*
 * Computes a short click, wraps it as a WAV file in memory and plays it through SDL_mixer. The
 * constructor does all the preparation in order: ALSA's messages, the audio subsystem, the device,
 * then the sound. If no device opens it prints one line and leaves an object that can still be
 * called but stays silent. The destructor undoes these steps in reverse.
 */
#include "platform/backend/Sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <numbers>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace velmira {

namespace {

constexpr int kRate = 44100;
constexpr int kVoices = 8;

// Lowest byte first, as RIFF requires: 44100 is 0xAC44 and becomes 44 AC 00 00.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}

// A RIFF/WAVE file in memory, so that SDL_mixer converts it to whatever format the device opened with.
std::vector<uint8_t> wavFile(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> out;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The size leaves out the first 8 bytes of the file. The click at 44100 Hz has 1984 samples,
    // so 3968 data bytes and 4004 here.
    put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(out, 16);
    // Format 1 is plain PCM, followed by one channel. Further down, a sample frame is 2 bytes, so
    // the byte rate is twice the sample rate.
    put16(out, 1);
    put16(out, 1);
    put32(out, static_cast<uint32_t>(rate));
    put32(out, static_cast<uint32_t>(rate * 2));
    put16(out, 2);
    put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    put32(out, dataBytes);
    for (int16_t s : samples)
        put16(out, static_cast<uint16_t>(s));
    return out;
}

#if defined(__linux__) && !defined(__ANDROID__)
void sayNothing(const char*, int, const char*, int, const char*, ...) {}
#endif

// alsa-lib writes a screenful of its own errors to standard error while SDL looks for a device that is not
// there. SDL loads the library by name at run time; loading it first lets us hand it a handler that stays
// quiet. Our own line says what matters.
void quietenAlsa() {
#if defined(__linux__) && !defined(__ANDROID__)
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (setHandler)
        setHandler(&sayNothing);
#endif
}

void sayNoSound(const char* why) {
    std::fprintf(stderr, "sound: no audio device (%s); the game plays on without sound\n", why);
}

} // namespace

std::vector<int16_t> Sound::synthesiseClick(int sampleRate) {
    const double seconds = 0.045;
    const int n = static_cast<int>(sampleRate * seconds);
    std::vector<int16_t> samples(static_cast<size_t>(n));
    double phase = 0;
    for (int i = 0; i < n; ++i) {
        double t = static_cast<double>(i) / sampleRate;
        double freq = 1800.0 - 900.0 * (t / seconds);
        // The pitch falls from 1800 towards 900 Hz, so phase is summed step by step; computing it
        // from the current frequency and time would give the wrong sweep.
        phase += 2 * std::numbers::pi * freq / sampleRate;
        // The 2 ms rise and 4 ms fall bring both ends to about zero, avoiding a jump in the wave.
        double attack = std::min(1.0, t / 0.002);
        double release = std::min(1.0, (seconds - t) / 0.004);
        double envelope = attack * release * std::exp(-t / 0.012);
        double v = 0.45 * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
        // The peak stays below 0.45 * 1.3 * 0.75, about 0.44 of full scale, so the value fits 16
        // bits.
        samples[static_cast<size_t>(i)] = static_cast<int16_t>(std::lround(v * 32767 * 0.75));
    }
    return samples;
}

Sound::Sound() {
    // Must come before SDL looks for a device, or the messages are already out.
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        sayNoSound(SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 512) != 0) {
        sayNoSound(Mix_GetError());
        // opened_ is still false, so the destructor won't stop the subsystem again.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    opened_ = true;
    Mix_AllocateChannels(kVoices);
    std::vector<uint8_t> wav = wavFile(synthesiseClick(kRate), kRate);
    // The final 1 makes SDL_mixer close the stream. The chunk holds its own converted samples, so
    // wav may go out of scope.
    chunk_ = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
}

Sound::~Sound() {
    if (chunk_) {
        // Playing channels use the chunk's memory, so they stop before it is freed.
        Mix_HaltChannel(-1);
        Mix_FreeChunk(chunk_);
    }
    if (opened_) {
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void Sound::playClick() {
    // Counts requests, even silent ones or those dropped because all eight channels are busy.
    ++plays_;
    if (chunk_)
        Mix_PlayChannel(-1, chunk_, 0);
}

} // namespace velmira
