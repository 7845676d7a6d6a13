/*
 * Holds the parts a running backend needs and controls when they start and stop. Construction sets
 * up the stage and the art folders; rendering begins only with startMedia(), which also ties the
 * stage to the clock, and sound only with startSound().
 */
#include "platform/backend/BackendBase.h"

#include "platform/backend/SdlDrawTarget.h"
#include "platform/backend/SdlRasteriser.h"
#include "platform/backend/Sound.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

namespace velmira {

std::string assetDir() {
    const char* env = std::getenv("VELMIRA_ASSETS");
    return env && *env ? std::string(env) : std::string(VELMIRA_ASSET_DIR);
}

BackendBase::BackendBase(const LaunchOptions& options)
    : options_(options), stage_(std::make_shared<Stage>(options.width, options.height)),
      library_(assetDir() + "/art", assetDir() + "/fonts") {
    const char* caFile = std::getenv("VELMIRA_CA_FILE");
    if (caFile && *caFile)
        http_.setCaFile(caFile);
}

// Derived destructors run before this one, so a backend that frees its SDL renderer there must
// call destroyMedia() itself first; the repeat here then finds nothing left to drop.
BackendBase::~BackendBase() {
    destroyMedia();
}

void BackendBase::destroyMedia() {
    // The renderer was built on the target and the rasteriser, so it goes before them.
    frames_.reset();
    renderer_.reset();
    target_.reset();
    rasteriser_.reset();
    sound_.reset();
}

void BackendBase::startSound() {
    if (!sound_)
        sound_ = std::make_unique<Sound>();
}

void BackendBase::startMedia(SDL_Renderer* sdl, SDL_Window* window) {
    startMedia(std::make_unique<SdlDrawTarget>(sdl, window));
}

void BackendBase::startMedia(std::unique_ptr<SdlDrawTarget> target) {
    rasteriser_ = std::make_unique<SdlRasteriser>();
    target_ = std::move(target);
    renderer_ = std::make_unique<Renderer>(*target_, *rasteriser_, library_);
    frames_ = clock_.onFrame([this] { stage_->enterFrame(); });
}

// Registers a callback only when none is active, so repeated calls never run the stage twice a
// frame. Once the callback is dropped, a clip that starts playing needs another call to move.
void BackendBase::followAnimation() {
    bool playing = stage_->hasPlayingClips();
    if (playing && !frames_.active())
        frames_ = clock_.onFrame([this] { stage_->enterFrame(); });
    else if (!playing && frames_.active())
        frames_.reset();
}

void BackendBase::attach(std::shared_ptr<DisplayObject> root) {
    if (root)
        stage_->addChild(std::move(root));
}

void BackendBase::sendStartResize() {
    stage_->resize(stage_->stageWidth(), stage_->stageHeight());
}

bool BackendBase::backKey() {
    bool taken = stage_->keyDown(Key::Back);
    if (!taken)
        exit();
    return taken;
}

// Silent until startSound() has run, and again after destroyMedia().
void BackendBase::playClick() {
    if (sound_)
        sound_->playClick();
}

bool BackendBase::openURL(const std::string& url) {
    return urls_.open(url);
}

void BackendBase::keepAwake(bool awake) {
    awake_ = awake;
    if (awake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

void BackendBase::console(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace velmira
