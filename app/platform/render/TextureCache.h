#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace velmira {

/// Textures made once and kept by key (a drawing at one pixel size, a text in one style). Entries unused
/// for a while go when the cache holds more than its budget.
class TextureCache {
public:
    struct Item {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The item for key, or nullptr when it has not been made yet.
    const Item* find(const std::string& key);
    /// Turns the surface into a texture under key and frees the surface. A null surface stores an empty
    /// item, so a drawing that cannot be made is not tried again every frame.
    const Item* insert(const std::string& key, SDL_Surface* surface);
    /// Ends one rendered frame: evicts what the frames since have not used while over budget.
    void endFrame();
    void clear();

    std::size_t bytes() const { return bytes_; }
    std::size_t size() const { return items_.size(); }
    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }

private:
    struct Entry {
        Item item;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };

    SDL_Renderer* renderer_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
    std::uint64_t hits_ = 0;
    std::uint64_t misses_ = 0;
    std::unordered_map<std::string, Entry> items_;
};

} // namespace velmira
