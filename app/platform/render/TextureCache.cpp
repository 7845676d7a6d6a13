#include "platform/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace velmira {

TextureCache::TextureCache(SDL_Renderer* renderer, std::size_t budgetBytes)
    : renderer_(renderer), budget_(budgetBytes) {}

TextureCache::~TextureCache() {
    clear();
}

const TextureCache::Item* TextureCache::find(const std::string& key) {
    auto it = items_.find(key);
    if (it == items_.end())
        return nullptr;
    ++hits_;
    it->second.lastUse = frame_;
    return &it->second.item;
}

const TextureCache::Item* TextureCache::insert(const std::string& key, SDL_Surface* surface) {
    ++misses_;
    Entry entry;
    entry.lastUse = frame_;
    if (surface) {
        entry.item.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        entry.item.width = surface->w;
        entry.item.height = surface->h;
        entry.bytes = static_cast<std::size_t>(surface->w) * static_cast<std::size_t>(surface->h) * 4;
        SDL_FreeSurface(surface);
        if (entry.item.texture)
            SDL_SetTextureBlendMode(entry.item.texture, SDL_BLENDMODE_BLEND);
    }
    bytes_ += entry.bytes;
    auto [it, added] = items_.insert_or_assign(key, entry);
    return &it->second.item;
}

void TextureCache::endFrame() {
    ++frame_;
    if (bytes_ <= budget_)
        return;
    std::vector<std::pair<std::uint64_t, std::string>> old;
    for (const auto& [key, entry] : items_) {
        if (entry.lastUse + 1 < frame_)
            old.emplace_back(entry.lastUse, key);
    }
    std::sort(old.begin(), old.end());
    for (const auto& [lastUse, key] : old) {
        if (bytes_ <= budget_ * 3 / 4)
            break;
        auto it = items_.find(key);
        if (it->second.item.texture)
            SDL_DestroyTexture(it->second.item.texture);
        bytes_ -= it->second.bytes;
        items_.erase(it);
    }
}

void TextureCache::clear() {
    for (auto& [key, entry] : items_) {
        if (entry.item.texture)
            SDL_DestroyTexture(entry.item.texture);
    }
    items_.clear();
    bytes_ = 0;
}

} // namespace velmira
