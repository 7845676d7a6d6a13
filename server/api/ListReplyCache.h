#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace velmira {

// Encoded list replies by request, each valid for one version of the look
// lists. A reply is only ever served for the version it was made from, so
// the cache never answers anything a fresh read would not.
class ListReplyCache {
public:
    // A full page of the show list is about 22 KB encoded.
    explicit ListReplyCache(size_t capacity = 512) : capacity_(capacity) {}

    std::shared_ptr<const std::string> find(const std::string& key, int64_t version);
    void store(const std::string& key, int64_t version, std::shared_ptr<const std::string> body);

private:
    struct Entry {
        int64_t version;
        std::shared_ptr<const std::string> body;
    };

    size_t capacity_;
    std::mutex mutex_;
    int64_t newest_ = 0;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace velmira
