#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unordered_map>

namespace velmira {

// The regular files below one folder, each read into memory once and shared by whoever sends it,
// read again when the file on disk changes. A name whose links lead out of the folder is not read:
// the check is made on the file actually opened, so a link swapped in meanwhile cannot slip past it.
class FileCache {
public:
    struct File {
        std::shared_ptr<const std::string> bytes;
        // A strong validator: the length and a hash of the bytes, quoted.
        std::string tag;
    };

    // `root` as canonical (absolute, no links).
    explicit FileCache(std::filesystem::path root);

    // `name` relative to the root, already checked to hold no "..". Nothing when it is not a
    // regular file inside the root.
    std::optional<File> find(const std::string& name);

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        int64_t modified = 0; // nanoseconds
        int64_t changed = 0;
        bool operator==(const Identity&) const = default;
    };
    struct Entry {
        Identity identity;
        File file;
    };

    // A descriptor of the file, or -1 when it cannot be opened or resolves outside the root.
    int openInside(const std::string& name) const;
    static std::optional<File> readWhole(int fd, off_t size);

    const std::string root_; // with a trailing '/'
    std::mutex mutex_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace velmira
