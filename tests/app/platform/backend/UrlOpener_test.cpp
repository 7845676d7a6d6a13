/*
 * Starts the system's URL opener with awkward addresses and checks what it receives.
 * RecordingOpener stands in for xdg-open through PATH and leaves the arguments in a file, which
 * waitForArgs() polls for, as the opener runs in another process. Both tests change PATH for the
 * whole process and put it back.
 */
#include "platform/backend/UrlOpener.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Puts a recording xdg-open first on PATH: it writes its arguments, one a line, into a file.
class RecordingOpener {
public:
    RecordingOpener() : dir_(fs::temp_directory_path() / ("velmira-open-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        std::ofstream script(dir_ / "xdg-open");
        // The script writes to a temporary name and then renames it, so the waiting test never
        // reads a half-written file.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \""
               << (dir_ / "args").string() << ".tmp\"\nmv \"" << (dir_ / "args").string() << ".tmp\" \""
               << (dir_ / "args").string() << "\"\n";
        // Closed before use: the text must be on disk, and Linux refuses to execute a file that is
        // still open for writing.
        script.close();
        fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
        oldPath_ = std::getenv("PATH") ? std::getenv("PATH") : "";
        // The old PATH stays behind the new directory because the script itself needs mv.
        setenv("PATH", (dir_.string() + ":" + oldPath_).c_str(), 1);
    }
    ~RecordingOpener() {
        setenv("PATH", oldPath_.c_str(), 1);
        fs::remove_all(dir_);
    }
    std::string waitForArgs() const {
        // Waits up to 200 times 10 ms, about 2 s. After that the text is empty and the caller's
        // comparison fails.
        for (int i = 0; i < 200 && !fs::exists(dir_ / "args"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir_ / "args");
        std::stringstream text;
        text << in.rdbuf();
        // Removed so that the next address waits for its own file and does not read this one
        // again.
        fs::remove(dir_ / "args");
        return text.str();
    }

private:
    fs::path dir_;
    std::string oldPath_;
};

TEST(UrlOpener, HandsTheAddressOverAsOneArgumentWithoutAShell) {
    RecordingOpener recorder;
    velmira::UrlOpener opener;
    // A marker left by an earlier run would fail the check at the end.
    fs::remove("/tmp/velmira-pwned");
    // The second address is full of characters a shell acts on. Had one parsed it, the text would
    // arrive changed or the marker file would appear.
    const std::string urls[] = {
        "https://example.org/store/apps/details?id=com.quorin.velmira",
        "https://example.org/a b;touch /tmp/velmira-pwned;`touch /tmp/velmira-pwned`$(touch "
        "/tmp/velmira-pwned)|cat&x='\"",
    };
    for (const std::string& url : urls) {
        ASSERT_TRUE(opener.open(url)) << url;
        // One argument gives one line, so an address split at its space would show up as more
        // lines.
        EXPECT_EQ(recorder.waitForArgs(), url + "\n");
    }
    EXPECT_FALSE(fs::exists("/tmp/velmira-pwned"));
    opener.reap();
}

TEST(UrlOpener, RefusesWhatCouldPassForAnOptionOrWhenNoOpenerExists) {
    velmira::UrlOpener opener;
    EXPECT_FALSE(opener.open(""));
    EXPECT_FALSE(opener.open("--help"));
    EXPECT_FALSE(opener.open("https://example.org/\nsecond"));
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent", 1);
    // An ordinary address, so the refusal comes from the PATH without an opener and not from the
    // text.
    EXPECT_FALSE(opener.open("https://example.org/"));
    setenv("PATH", oldPath.c_str(), 1);
}

} // namespace
