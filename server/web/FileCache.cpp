/*
 * Serves files from memory, but opens and checks the file on disk at each request, so a change
 * shows at the next find(). The descriptor opened first is used for the location check, the
 * identity and the reading, so all three concern the same file. The mutex guards only the map, not
 * the disk work.
 */
#include "web/FileCache.h"

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace velmira {

namespace {

int64_t nanoseconds(const timespec& time) {
    return static_cast<int64_t>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

// Where an open descriptor's file really lies, links resolved.
std::string pathOf(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    std::string path(4096, '\0');
    ssize_t length = ::readlink(link, path.data(), path.size());
    // readlink cuts a long path short without an error, so a full buffer counts as failure. The
    // empty result then fails the prefix test in openInside().
    if (length <= 0 || static_cast<size_t>(length) >= path.size()) {
        return {};
    }
    path.resize(static_cast<size_t>(length));
    return path;
}

std::string tagOf(const std::string& bytes) {
    char tag[48];
    // Both numbers are in hexadecimal: 300 bytes give a tag that begins with "12c-.
    std::snprintf(tag, sizeof tag, "\"%zx-%zx\"", bytes.size(), std::hash<std::string_view>{}(bytes));
    return tag;
}

} // namespace

FileCache::FileCache(std::filesystem::path root) : root_(root.string() + "/") {}

int FileCache::openInside(const std::string& name) const {
    // Not blocking: a FIFO in the folder must not hold the thread; it is refused below.
    int fd = ::open((root_ + name).c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        return -1;
    }
    // The slash ending root_ matters: with a root of /srv/www, a file in /srv/www-old does not
    // pass.
    if (pathOf(fd).rfind(root_, 0) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::optional<FileCache::File> FileCache::readWhole(int fd, off_t size) {
    auto bytes = std::make_shared<std::string>(static_cast<size_t>(size), '\0');
    size_t done = 0;
    while (done < bytes->size()) {
        ssize_t n = ::pread(fd, bytes->data() + done, bytes->size() - done, static_cast<off_t>(done));
        if (n < 0) {
            return std::nullopt;
        }
        // The file has shrunk since fstat; what was read is kept and the string cut to it.
        if (n == 0) {
            break;
        }
        done += static_cast<size_t>(n);
    }
    bytes->resize(done);
    std::string tag = tagOf(*bytes);
    return File{std::move(bytes), std::move(tag)};
}

std::optional<FileCache::File> FileCache::find(const std::string& name) {
    int fd = openInside(name);
    struct stat status {};
    if (fd >= 0 && (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(fd);
        fd = -1;
    }
    if (fd < 0) {
        std::lock_guard lock(mutex_);
        // Drops the copy of a file that is gone or no longer allowed.
        entries_.erase(name);
        return std::nullopt;
    }
    Identity identity{status.st_dev, status.st_ino, status.st_size, nanoseconds(status.st_mtim),
                      nanoseconds(status.st_ctim)};
    {
        std::lock_guard lock(mutex_);
        auto found = entries_.find(name);
        if (found != entries_.end() && found->second.identity == identity) {
            ::close(fd);
            return found->second.file;
        }
    }
    // Read outside the lock: other files are served meanwhile.
    auto file = readWhole(fd, status.st_size);
    ::close(fd);
    if (!file) {
        return std::nullopt;
    }
    std::lock_guard lock(mutex_);
    auto& entry = entries_[name];
    // An entry just created by the lookup has no bytes, which tells it from a filled one.
    if (entry.identity == identity && entry.file.bytes) {
        return entry.file; // read at the same time by another request: one copy is kept
    }
    entry = Entry{identity, *file};
    return file;
}

} // namespace velmira
