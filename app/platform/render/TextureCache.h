#pragma once

#include "platform/render/DrawTarget.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmira {

/// Textures made once and kept by key (a drawing at one pixel size, a text in one style). Entries unused
/// for a while go when the cache holds more than its budget.
class TextureCache {
public:
    struct Item {
        Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        /// Tells apart every texture the cache ever made, so that a frame can say it shows the same one.
        std::uint64_t id = 0;
        /// Which Tile × Tile squares of the texture hold a pixel that is not fully transparent, row by row:
        /// a change to the texture's copy changes the picture only there.
        std::vector<bool> covered;
        int tileColumns = 0;

        bool coversTile(int column, int row) const {
            return covered[static_cast<std::size_t>(row) * static_cast<std::size_t>(tileColumns) +
                           static_cast<std::size_t>(column)];
        }
    };
    static constexpr int Tile = 16;

    TextureCache(DrawTarget& target, std::size_t budgetBytes);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The item for key, or nullptr when it has not been made yet.
    const Item* find(const std::string& key);
    /// Uploads the image as the texture of key. An empty image stores an empty item, so that a drawing that
    /// cannot be made is not tried again every frame.
    const Item* insert(const std::string& key, const Image& image);
    /// Ends one rendered frame: evicts what the frames since have not used while over budget. What the frame
    /// just ended used stays for at least one more frame.
    void endFrame();
    /// Drops every texture; the count of clears tells holders of items that theirs are gone.
    void clear();
    std::uint64_t clears() const { return clears_; }

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return items_.size(); }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

private:
    struct Entry {
        Item item;
        std::unique_ptr<Texture> texture;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    DrawTarget& target_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
    std::uint64_t nextId_ = 1;
    std::uint64_t clears_ = 0;
    std::unordered_map<std::string, Entry> items_;
};

} // namespace velmira
