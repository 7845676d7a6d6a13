/*
 * Checks an address and hands it to the platform's opener: a child process on desktop Linux, a new
 * tab under Emscripten, SDL elsewhere. On Linux, child ids are kept until reap collects them.
 */
#include "platform/backend/UrlOpener.h"

#include <SDL.h>

#include <algorithm>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(int, velmira_open_tab, (const char* url), {
    return window.open(UTF8ToString(url), "_blank", "noopener") ? 1 : 0;
});
// clang-format on
#endif

#if defined(__linux__) && !defined(__ANDROID__)
#include <spawn.h>
#include <sys/wait.h>
extern char** environ;
#endif

namespace velmira {

UrlOpener::~UrlOpener() {
    reap();
}

bool UrlOpener::open(const std::string& url) {
    // The unsigned cast keeps UTF-8 bytes, negative where char is signed, from counting as control
    // characters.
    if (url.empty() || url[0] == '-' ||
        std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
#if defined(__linux__) && !defined(__ANDROID__)
    reap();
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number rather than -1, so anything but 0 is failure.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    children_.push_back(pid);
    return true;
#elif defined(__EMSCRIPTEN__)
    // A new tab, with no way back into this page.
    return velmira_open_tab(url.c_str()) != 0;
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}

void UrlOpener::reap() {
#if defined(__linux__) && !defined(__ANDROID__)
    // WNOHANG gives 0 while a child runs; its pid or an error drops it from the list.
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
#endif
}

} // namespace velmira
