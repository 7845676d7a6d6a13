#include "api/ListReplyCache.h"

namespace velmira {

std::shared_ptr<const std::string> ListReplyCache::find(const std::string& key, int64_t version) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(key);
    if (it == entries_.end() || it->second.version != version) {
        return nullptr;
    }
    return it->second.body;
}

void ListReplyCache::store(const std::string& key, int64_t version, std::shared_ptr<const std::string> body) {
    std::lock_guard lock(mutex_);
    if (version < newest_) {
        return; // a slow reader's page of an older version
    }
    if (version > newest_) {
        // Every entry of an older version is dead now.
        entries_.clear();
        newest_ = version;
    }
    if (entries_.size() >= capacity_) {
        entries_.clear();
    }
    entries_[key] = {version, std::move(body)};
}

} // namespace velmira
