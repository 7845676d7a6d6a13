/*
 * Keeps textures by key and holds their estimated size near a byte budget. The insert method
 * uploads pixels and maps their visible tiles, find hands the stored item back, and both stamp the
 * entry with the current frame number. The endFrame method advances that number and uses the
 * stamps to evict the least recently used entries first.
 */
#include "platform/render/TextureCache.h"

#include <algorithm>
#include <vector>

namespace velmira {

namespace {

void markCoverage(const Image& image, TextureCache::Item& item) {
    const int tile = TextureCache::Tile;
    // Rounds up so that a partial tile counts: a width of 33 gives (33 + 15) / 16 = 3 columns.
    item.tileColumns = (image.width + tile - 1) / tile;
    const int rows = (image.height + tile - 1) / tile;
    item.covered.assign(static_cast<std::size_t>(item.tileColumns) * static_cast<std::size_t>(rows), false);
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(y) * image.width;
        for (int x = 0; x < image.width; ++x) {
            if (row[x] >> 24)
                item.covered[static_cast<std::size_t>(y / tile) * item.tileColumns + x / tile] = true;
        }
    }
}

} // namespace

TextureCache::TextureCache(DrawTarget& target, std::size_t budgetBytes)
    : target_(target), budget_(budgetBytes) {}

const TextureCache::Item* TextureCache::find(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end())
        return nullptr;
    ++hits_;
    it->second.lastUse = frame_;
    return &it->second.item;
}

const TextureCache::Item* TextureCache::insert(const std::string& key, const Image& image) {
    ++misses_;
    Entry entry;
    entry.lastUse = frame_;
    if (!image.empty())
        entry.texture = target_.makeTexture(image);
    if (entry.texture) {
        // A borrowed pointer: the entry owns the texture, so it dies when the key is evicted,
        // replaced or cleared.
        entry.item.texture = entry.texture.get();
        entry.item.width = image.width;
        entry.item.height = image.height;
        entry.item.id = nextId_++;
        markCoverage(image, entry.item);
        entry.bytes = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    }
    auto known = items_.find(key);
    // Takes off the replaced entry's bytes first, or the key would be counted twice.
    if (known != items_.end())
        bytes_ -= known->second.bytes;
    bytes_ += entry.bytes;
    auto [it, added] = items_.insert_or_assign(key, std::move(entry));
    return &it->second.item;
}

void TextureCache::endFrame() {
    ++frame_;
    if (bytes_ <= budget_)
        return;
    std::vector<std::pair<std::uint64_t, std::string>> old;
    for (const auto& [key, entry] : items_) {
        // With frame_ just raised to 8, an entry stamped 7 stays and one stamped 6 may go.
        if (entry.lastUse + 1 < frame_)
            old.emplace_back(entry.lastUse, key);
    }
    std::sort(old.begin(), old.end());
    for (const auto& [lastUse, key] : old) {
        // Evicts down to three quarters of the budget, which leaves headroom before the next
        // eviction.
        if (bytes_ <= budget_ * 3 / 4)
            break;
        auto it = items_.find(key);
        bytes_ -= it->second.bytes;
        items_.erase(it);
    }
}

void TextureCache::clear() {
    ++clears_;
    items_.clear();
    bytes_ = 0;
}

} // namespace velmira
