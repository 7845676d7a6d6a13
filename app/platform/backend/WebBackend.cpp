#include "platform/backend/WebBackend.h"

#include "platform/backend/WebDrawTarget.h"
#include "platform/display/EventNames.h"
#include "platform/display/TextField.h"
#include "platform/render/Renderer.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

namespace velmira {

namespace {

// The one game of the page, for the page's callbacks.
WebBackend* pageGame = nullptr;

enum PageKey { PageBack = 0, PageBackspace = 1, PageEnter = 2 };

// While idle the loop looks round this often for input; the browser wakes it sooner for nothing.
constexpr int kIdlePollMs = 16;

// clang-format off
EM_JS(void, velmira_page_text_input, (int on, int x, int y, int width, int height), {
    if (Module.velmiraTextInput) Module.velmiraTextInput(!!on, x, y, width, height);
});
EM_JS(void, velmira_page_first_frame, (), {
    Module.velmiraFirstFrameMs = performance.now();
    if (Module.velmiraFirstFrame) Module.velmiraFirstFrame();
});
// A new pixel ratio (a zoom, a window moved to another screen) reaches SDL as a resize, which sizes the
// canvas's backing store anew; not every browser sends one of its own for it.
EM_JS(void, velmira_page_follow_ratio, (), {
    var ratio = window.devicePixelRatio;
    if (Module.velmiraRatio !== undefined && Module.velmiraRatio !== ratio)
        window.dispatchEvent(new Event("resize"));
    Module.velmiraRatio = ratio;
});
EM_JS(int, velmira_page_online, (), {
    return navigator.onLine ? 1 : 0;
});
EM_JS(void, velmira_page_exit, (), {
    if (Module.velmiraExit) Module.velmiraExit();
});
// clang-format on

EM_BOOL resized(int, const EmscriptenUiEvent* event, void*) {
    if (pageGame)
        pageGame->pageResize(event->windowInnerWidth, event->windowInnerHeight);
    return EM_FALSE;
}

} // namespace

WebBackend* WebBackend::page() {
    return pageGame;
}

WebBackend::WebBackend(const LaunchOptions& options) : SdlBackend(options) {
    pageGame = this;
}

WebBackend::~WebBackend() {
    if (pageGame == this)
        pageGame = nullptr;
}

bool WebBackend::start(std::string& error) {
    // Keys reach SDL only while the canvas has the focus; text fields type through the page's input.
    SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
    bool noDisplay = false;
    if (!SdlBackend::start(error, noDisplay))
        return false;
    stage().addEventListener(events::FocusChange, [this](Event&) { showTextInput(); });
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, resized);
    return true;
}

bool WebBackend::online() const {
    return velmira_page_online() != 0;
}

void WebBackend::run() {
    beginRun();
    emscripten_set_main_loop_arg(step, this, 0, false);
}

std::unique_ptr<SdlDrawTarget> WebBackend::makeDrawTarget() {
    auto target = std::make_unique<WebDrawTarget>();
    return target->ready() ? std::move(target) : nullptr;
}

// SDL keeps the canvas's backing store at its CSS size times the pixel ratio; the picture follows it.
void WebBackend::followCanvas() {
    velmira_page_follow_ratio();
    if (static_cast<WebDrawTarget&>(drawTarget()).followCanvas()) {
        updateView();
        renderer().invalidate();
    }
}

void WebBackend::step(void* self) {
    auto* game = static_cast<WebBackend*>(self);
    game->followCanvas();
    game->turn(0);
    if (game->exitRequested()) {
        emscripten_cancel_main_loop();
        game->stage().removeChildren();
        velmira_page_exit();
        return;
    }
    // Animation runs on the display's frames; an idle page sleeps until the next timer, looking round
    // for input now and then, and draws nothing.
    int wait = game->waitTimeout();
    if (wait <= 0)
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    else
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, std::min(wait, kIdlePollMs));
}

// The page hears of the first frame before the sound opens (an audio context takes ~35 ms to make).
void WebBackend::afterFrame() {
    if (!firstFrameShown_ && renderer().lastPixelCount() > 0) {
        firstFrameShown_ = true;
        velmira_page_first_frame();
    }
    SdlBackend::afterFrame();
}

void WebBackend::showTextInput() {
    TextField* field = stage().focus();
    if (!field) {
        velmira_page_text_input(0, 0, 0, 0, 0);
        return;
    }
    Rect box = field->bounds(nullptr);
    const Renderer& view = renderer();
    velmira_page_text_input(1, static_cast<int>(box.x * view.viewScale()) + view.viewOffsetX(),
                            static_cast<int>(box.y * view.viewScale()) + view.viewOffsetY(),
                            static_cast<int>(box.width * view.viewScale()),
                            static_cast<int>(box.height * view.viewScale()));
}

void WebBackend::pageText(const char* utf8) {
    if (utf8 && *utf8)
        stage().textInput(utf8);
}

void WebBackend::pageKey(int key) {
    if (key == PageBack)
        backKey();
    else if (key == PageBackspace)
        stage().keyDown(Key::Backspace, SDLK_BACKSPACE);
    else if (key == PageEnter)
        stage().keyDown(Key::Enter, SDLK_RETURN);
}

void WebBackend::pageResize(int width, int height) {
    if (width > 0 && height > 0)
        SDL_SetWindowSize(window(), width, height);
}

} // namespace velmira

// The page's input element and history call these.
extern "C" {
EMSCRIPTEN_KEEPALIVE void velmira_text(const char* utf8) {
    if (velmira::pageGame)
        velmira::pageGame->pageText(utf8);
}
EMSCRIPTEN_KEEPALIVE void velmira_key(int key) {
    if (velmira::pageGame)
        velmira::pageGame->pageKey(key);
}
}
