#pragma once

#include <string>

namespace velmira {

class Clock;
class HttpClient;
class Library;
class Stage;

/// Everything the game asks of the device. The game talks only to this; the SDL and headless backends
/// implement it.
class Platform {
public:
    virtual ~Platform() = default;

    virtual Stage& stage() = 0;
    virtual Clock& clock() = 0;
    virtual const Library& library() const = 0;
    virtual HttpClient& http() = 0;

    /// Plays the click from its start; playbacks overlap.
    virtual void playClick() = 0;
    /// Hands the address to the system's browser or store app, never through a shell. False when nothing
    /// could be started.
    virtual bool openURL(const std::string& url) = 0;
    /// Keeps the screen from dimming and locking while true.
    virtual void keepAwake(bool awake) = 0;
    /// Ends the application once the current event has been handled.
    virtual void exit() = 0;
    /// One debug line to standard error.
    virtual void console(const std::string& line) = 0;
    /// Frames per second of the display and of per-frame callbacks (30 foreground, 1 background).
    virtual void setFrameRate(double framesPerSecond) = 0;

    /// The content server's base URL, without a trailing slash.
    virtual const std::string& serverUrl() const = 0;
    /// False only where the device knows it has no network connection (a browser that is offline).
    virtual bool online() const { return true; }
};

} // namespace velmira
