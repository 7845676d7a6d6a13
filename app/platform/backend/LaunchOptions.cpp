/*
 * Turns the command line into LaunchOptions in one pass from left to right, stopping at the first
 * fault with a message for the user. A later option overwrites an earlier one of the same name.
 * Values are stored as they are read, so the options are meant for use only when parse() returns
 * true.
 */
#include "platform/backend/LaunchOptions.h"

#include <cstdlib>
#include <string_view>

namespace velmira {

namespace {

// Takes digits, one lower-case x and digits: "600x960" passes, while "x960", "600x" and "6x6x6"
// fail.
bool parseSize(const std::string& text, int& width, int& height) {
    size_t x = text.find('x');
    if (x == std::string::npos || x == 0 || x + 1 >= text.size())
        return false;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i != x && (text[i] < '0' || text[i] > '9'))
            return false;
    }
    // Five digits at most keep atoi within int; 99999 still converts and is then refused by the
    // range check.
    if (x > 5 || text.size() - x - 1 > 5)
        return false;
    width = std::atoi(text.substr(0, x).c_str());
    height = std::atoi(text.substr(x + 1).c_str());
    return width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

} // namespace

const char* LaunchOptions::usage() {
    return "usage: velmira [--server URL] [--size WxH] [--headless --script FILE|-]\n"
           "  --server URL   the content server's base URL (default http://127.0.0.1:8080)\n"
           "  --size WxH     the full-screen size the game lays out for (default 600x960)\n"
           "  --headless     no window, no audio; needs --script\n"
           "  --script FILE  runs the automation commands in FILE (- for standard input)\n"
           "  --first-frame  ends once the first frame is on screen, printing \"first frame\"\n";
}

bool LaunchOptions::parse(int argc, const char* const* argv, LaunchOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i on to the value, so the loop doesn't read it as an option. The value is taken as
        // it stands, which lets "-" through for --script.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = std::string(arg) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--first-frame") {
            options.firstFrameOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--server") {
            if (!value(options.serverUrl))
                return false;
            while (!options.serverUrl.empty() && options.serverUrl.back() == '/')
                options.serverUrl.pop_back();
            if (options.serverUrl.rfind("http://", 0) != 0 && options.serverUrl.rfind("https://", 0) != 0) {
                error = "--server needs an http:// or https:// URL, not \"" + options.serverUrl + "\"";
                return false;
            }
        } else if (arg == "--size") {
            if (!value(text))
                return false;
            if (!parseSize(text, options.width, options.height)) {
                error =
                    "--size needs WIDTHxHEIGHT between 16 and 8192, such as 600x960, not \"" + text + "\"";
                return false;
            }
        } else if (arg == "--script") {
            if (!value(options.script))
                return false;
        } else {
            error = "unknown option \"" + std::string(arg) + "\"";
            return false;
        }
    }
    // Checked after the loop so that --script may come before or after --headless; --help lifts
    // the requirement.
    if (options.headless && options.script.empty() && !options.help) {
        error = "--headless needs --script FILE (or - for standard input)";
        return false;
    }
    return true;
}

} // namespace velmira
