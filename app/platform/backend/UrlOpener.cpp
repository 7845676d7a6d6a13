#include "platform/backend/UrlOpener.h"

#include <SDL.h>

#include <algorithm>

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
    if (url.empty() || url[0] == '-' ||
        std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }))
        return false;
#if defined(__linux__) && !defined(__ANDROID__)
    reap();
    std::string program = "xdg-open";
    std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    children_.push_back(pid);
    return true;
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}

void UrlOpener::reap() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
#endif
}

} // namespace velmira
