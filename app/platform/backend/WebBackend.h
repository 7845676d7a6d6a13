#pragma once

#include "platform/backend/SdlBackend.h"

namespace velmira {

/// The game in a browser page: SDL on the page's canvas, the loop on the browser's own callbacks. The
/// canvas fills the browser window and is laid out once for its size at start, in CSS pixels, as a
/// phone's screen; later window sizes scale the picture. It is drawn in the device's pixels (the
/// canvas's backing store is its CSS size times the pixel ratio), following zoom and screen changes. Escape
/// and the browser's back navigation are the back key; text goes through an input element of the page, so
/// that a phone shows its keyboard.
class WebBackend : public SdlBackend {
public:
    explicit WebBackend(const LaunchOptions& options);
    ~WebBackend() override;

    /// The page's one game, while it runs.
    static WebBackend* page();

    bool start(std::string& error);
    bool online() const override;
    /// Hands the loop to the browser and returns at once; the page lives on after main() has returned.
    void run();

    /// From the page: text typed into its input element, and the keys that edit or leave it.
    void pageText(const char* utf8);
    void pageKey(int key);
    void pageResize(int width, int height);

protected:
    std::unique_ptr<SdlDrawTarget> makeDrawTarget() override;
    void afterFrame() override;

private:
    static void step(void* self);
    void followCanvas();
    void showTextInput();

    // The page hears once when the game's first frame is on the canvas.
    bool firstFrameShown_ = false;
};

} // namespace velmira
