#pragma once

#include "platform/art/Library.h"
#include "platform/backend/Clock.h"
#include "platform/backend/LaunchOptions.h"
#include "platform/backend/Platform.h"
#include "platform/backend/UrlOpener.h"
#include "platform/display/Stage.h"
#include "platform/http/HttpClient.h"

#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace velmira {

class Renderer;
class SdlDrawTarget;
class SdlRasteriser;
class Sound;

/// What both backends share: the stage, the clock, the art, HTTP, sound, the renderer and the lifecycle.
/// A backend makes the SDL renderer and feeds input, time and the resize notification.
class BackendBase : public Platform {
public:
    explicit BackendBase(const LaunchOptions& options);
    ~BackendBase() override;

    Stage& stage() override { return *stage_; }
    Clock& clock() override { return clock_; }
    const Library& library() const override { return library_; }
    HttpClient& http() override { return http_; }
    void playClick() override;
    bool openURL(const std::string& url) override;
    void keepAwake(bool awake) override;
    void exit() override { exitRequested_ = true; }
    void console(const std::string& line) override;
    void setFrameRate(double framesPerSecond) override { clock_.setFrameRate(framesPerSecond); }
    const std::string& serverUrl() const override { return options_.serverUrl; }

    bool exitRequested() const { return exitRequested_; }
    bool awake() const { return awake_; }
    Renderer& renderer() { return *renderer_; }
    SdlRasteriser& rasteriser() { return *rasteriser_; }
    Sound* sound() { return sound_.get(); }

    /// Puts the game's root on the stage.
    void attach(std::shared_ptr<DisplayObject> root);
    /// The one resize notification a phone sends once the app is full screen.
    void sendStartResize();
    /// Sends the back key; returns false when nobody took it (the backend then ends the app).
    bool backKey();

protected:
    /// Reads and checks the art; false with one message on a fault.
    bool loadArt(std::string& error) { return library_.load(error); }
    /// Starts rendering on the given renderer (of the window, when there is one), once the art is loaded.
    void startMedia(SDL_Renderer* sdl, SDL_Window* window = nullptr);
    /// Starts rendering onto a draw target of the backend's own.
    void startMedia(std::unique_ptr<SdlDrawTarget> target);
    SdlDrawTarget& drawTarget() { return *target_; }
    /// Opens the audio device for the click; the window does it once its first frame is on screen.
    void startSound();
    /// Drops the renderer's textures and the sound before the backend frees the SDL renderer.
    void destroyMedia();
    const LaunchOptions& options() const { return options_; }
    void reapOpeners() { urls_.reap(); }
    /// Keeps the stage's frame callback only while a clip plays, so that an idle real backend can sleep
    /// until input or a timer.
    void followAnimation();

private:
    LaunchOptions options_;
    std::shared_ptr<Stage> stage_;
    Clock clock_;
    HttpClient http_;
    Library library_;
    UrlOpener urls_;
    std::unique_ptr<Sound> sound_;
    std::unique_ptr<SdlRasteriser> rasteriser_;
    std::unique_ptr<SdlDrawTarget> target_;
    std::unique_ptr<Renderer> renderer_;
    Clock::Handle frames_;
    bool exitRequested_ = false;
    bool awake_ = false;
};

/// Where the art and fonts are: VELMIRA_ASSETS when set, else the folder the build copied them to.
std::string assetDir();

} // namespace velmira
