#include "platform/backend/SdlBackend.h"

#include "platform/backend/SdlDrawTarget.h"
#include "platform/display/EventNames.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace velmira {

namespace {

enum PointerKind { Down, Move, Up };

// Even with nothing due the loop looks round now and then (finished URL openers).
constexpr int kLongestSleepMs = 1000;

bool isDisplayDriver(const char* driver) {
    return driver && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0 &&
           std::strcmp(driver, "evdev") != 0;
}

// Without a desktop session SDL falls back to drivers that show nothing (offscreen) or take over the
// console (KMSDRM); a desktop player wants neither, unless SDL_VIDEODRIVER asks for one on purpose.
bool desktopSessionPresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
#else
    return true;
#endif
}

} // namespace

SdlBackend::SdlBackend(const LaunchOptions& options) : BackendBase(options) {}

SdlBackend::~SdlBackend() {
    stage().removeChildren();
    destroyMedia();
    if (sdl_)
        SDL_DestroyRenderer(sdl_);
    if (window_)
        SDL_DestroyWindow(window_);
    SDL_Quit();
}

bool SdlBackend::start(std::string& error, bool& noDisplay) {
    noDisplay = false;
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The window's own framebuffer, not one emulated through a GPU texture that is uploaded whole each frame.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    if (!desktopSessionPresent() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 ||
        !isDisplayDriver(SDL_GetCurrentVideoDriver())) {
        noDisplay = true;
        error = "the game needs a display and found none; without one, run it with --headless --script FILE";
        return false;
    }
    // The art is checked before the window opens: a fault is one message, never a blank window.
    if (!loadArt(error))
        return false;
    window_ = SDL_CreateWindow("Velmira", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options().width,
                               options().height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    // A screen too small for the size asked gets a smaller window; the game lays out for what it got.
    int width = 0, height = 0;
    SDL_GetWindowSize(window_, &width, &height);
    if (width > 0 && height > 0)
        stage().setSize(width, height);
    std::unique_ptr<SdlDrawTarget> target = makeDrawTarget();
    if (!target) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return false;
    }
    startMedia(std::move(target));
    clock().setCollapseMissedFrames(true);
    SDL_StopTextInput();
    stage().addEventListener(events::FocusChange, [this](Event&) { followFocus(); });
    updateView();
    return true;
}

// Text input (and a phone's on-screen keyboard) is on exactly while an input field has the focus.
void SdlBackend::followFocus() {
    TextField* field = stage().focus();
    if (!field) {
        SDL_StopTextInput();
        return;
    }
    Rect box = field->bounds(nullptr);
    const Renderer& view = renderer();
    // The view is in output pixels; the text input rectangle in window points.
    const double points = 1 / pixelsPerPoint();
    SDL_Rect rect{static_cast<int>((box.x * view.viewScale() + view.viewOffsetX()) * points),
                  static_cast<int>((box.y * view.viewScale() + view.viewOffsetY()) * points),
                  static_cast<int>(box.width * view.viewScale() * points),
                  static_cast<int>(box.height * view.viewScale() * points)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();
}

// The software renderer: frames redraw only what changed, and only that is sent to the display.
std::unique_ptr<SdlDrawTarget> SdlBackend::makeDrawTarget() {
    sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl_)
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
    return sdl_ ? std::make_unique<SdlDrawTarget>(sdl_, window_) : nullptr;
}

double SdlBackend::pixelsPerPoint() {
    int winW = 0;
    SDL_GetWindowSize(window_, &winW, nullptr);
    return winW > 0 && drawTarget().width() > 0 ? drawTarget().width() / static_cast<double>(winW) : 1;
}

void SdlBackend::updateView() {
    const int outW = drawTarget().width(), outH = drawTarget().height();
    double stageW = stage().stageWidth(), stageH = stage().stageHeight();
    double scale = std::min(outW / stageW, outH / stageH);
    int shownW = static_cast<int>(std::lround(stageW * scale));
    int shownH = static_cast<int>(std::lround(stageH * scale));
    renderer().setView(scale, (outW - shownW) / 2, (outH - shownH) / 2);
}

// Until the next frame while something animates, else until the next timer; HTTP in flight is polled.
int SdlBackend::waitTimeout() {
    followAnimation();
    double next = clock().hasFrameCallbacks() ? clock().msUntilNext() : clock().msUntilNextTimer();
    int ms = next < 0 ? kLongestSleepMs : static_cast<int>(std::ceil(next));
    if (http().inFlight() > 0)
        ms = std::min(ms, 5);
    return std::min(ms, kLongestSleepMs);
}

void SdlBackend::run() {
    beginRun();
    while (!exitRequested())
        turn(waitTimeout());
}

void SdlBackend::beginRun() {
    lastTick_ = SDL_GetTicks64();
    sendStartResize();
}

void SdlBackend::turn(int waitMs) {
    SDL_Event event;
    if (waitMs > 0 ? SDL_WaitEventTimeout(&event, waitMs) : SDL_PollEvent(&event)) {
        handle(event);
        while (!exitRequested() && SDL_PollEvent(&event))
            handle(event);
    }
    http().poll();
    std::uint64_t now = SDL_GetTicks64();
    clock().advance(static_cast<double>(now - lastTick_));
    lastTick_ = now;
    reapOpeners();
    if (!exitRequested() && renderer().renderIfChanged(stage()))
        afterFrame();
}

// The click is not part of the first frame: the audio device, slow to open, waits until it is on screen.
void SdlBackend::afterFrame() {
    if (options().firstFrameOnly) {
        std::printf("first frame\n");
        std::fflush(stdout);
        exit();
        return;
    }
    startSound();
}

void SdlBackend::pointer(int kind, double windowX, double windowY) {
    // Window coordinates are in points; the view is in output pixels.
    const double density = pixelsPerPoint();
    const Renderer& view = renderer();
    double x = (windowX * density - view.viewOffsetX()) / view.viewScale();
    double y = (windowY * density - view.viewOffsetY()) / view.viewScale();
    if (kind == Down)
        stage().pointerDown(x, y);
    else if (kind == Move)
        stage().pointerMove(x, y);
    else
        stage().pointerUp(x, y);
}

void SdlBackend::handle(const SDL_Event& e) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(window_, &winW, &winH);
    switch (e.type) {
    case SDL_QUIT:
        exit();
        break;
    case SDL_WINDOWEVENT:
        handleWindow(e);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
        stage().deactivate();
        break;
    case SDL_APP_DIDENTERFOREGROUND:
        stage().activate();
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? Down : Up, e.button.x, e.button.y);
        break;
    case SDL_MOUSEMOTION:
        // A finger has no hover: the mouse moves the pointer only while its button is held.
        if (e.motion.which != SDL_TOUCH_MOUSEID && (e.motion.state & SDL_BUTTON_LMASK))
            pointer(Move, e.motion.x, e.motion.y);
        break;
    case SDL_FINGERDOWN:
        if (finger_ < 0) {
            finger_ = e.tfinger.fingerId;
            pointer(Down, e.tfinger.x * winW, e.tfinger.y * winH);
        }
        break;
    case SDL_FINGERMOTION:
        if (e.tfinger.fingerId == finger_)
            pointer(Move, e.tfinger.x * winW, e.tfinger.y * winH);
        break;
    case SDL_FINGERUP:
        if (e.tfinger.fingerId == finger_) {
            finger_ = -1;
            pointer(Up, e.tfinger.x * winW, e.tfinger.y * winH);
        }
        break;
    case SDL_KEYDOWN:
        handleKey(e);
        break;
    case SDL_TEXTINPUT:
        stage().textInput(e.text.text);
        break;
    default:
        break;
    }
}

void SdlBackend::handleWindow(const SDL_Event& e) {
    switch (e.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        updateView();
        renderer().invalidate();
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        renderer().invalidate();
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
    case SDL_WINDOWEVENT_MINIMIZED:
        if (stage().isActive())
            stage().deactivate();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_RESTORED:
        if (!stage().isActive())
            stage().activate();
        break;
    default:
        break;
    }
}

void SdlBackend::handleKey(const SDL_Event& e) {
    SDL_Keycode key = e.key.keysym.sym;
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        if (!e.key.repeat)
            backKey();
    } else if (key == SDLK_BACKSPACE) {
        stage().keyDown(Key::Backspace, key);
    } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
        stage().keyDown(Key::Enter, key);
    } else {
        stage().keyDown(Key::Other, key);
    }
}

} // namespace velmira
