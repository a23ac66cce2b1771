/*
 * Builds sprites from whole images or from named rectangles of a sheet. Load splits the path at
 * '#', takes the image from a cache and, when a name follows, looks its rectangle up in the
 * sheet's JSON, which is cached too. One mutex, held for the whole of Load, guards both caches.
 */
#include "engine/resources/Sprite.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <mutex>

namespace engine {
namespace {
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const Image>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    return cache;
}
// The caller must hold cacheMutex. Sprites of one file share one Image, which Sprite's == relies
// on because it compares pointers. Failed loads are not stored, so the next request reads the file
// again.
std::shared_ptr<const Image> CachedImage(const std::string& file) {
    const std::string key = Resources::FullPath(file);
    auto it = Cache().find(key);
    if (it != Cache().end()) return it->second;
    if (auto img = Resources::LoadImage(file)) return Cache()[key] = std::make_shared<const Image>(std::move(*img));
    return nullptr;
}

// The sheet's rectangle as texture coordinates (v from the bottom, as the image is uploaded).
std::optional<glm::vec4> SheetRect(const std::string& file, const std::string& name, const Image& image) {
    const std::string sheet = file.substr(0, file.find_last_of('.')) + ".json";
    static std::map<std::string, std::optional<nlohmann::json>> sheets;  // under cacheMutex
    auto found = sheets.find(Resources::FullPath(sheet));
    // A failed load is stored as nullopt, so a missing or malformed sheet is read and logged once.
    if (found == sheets.end()) found = sheets.emplace(Resources::FullPath(sheet), Resources::LoadJson(sheet)).first;
    const std::optional<nlohmann::json>& j = found->second;
    if (!j || !j->is_object()) return std::nullopt;
    const auto sprites = j->find("sprites");
    if (sprites == j->end() || !sprites->is_object()) return std::nullopt;
    const auto r = sprites->find(name);
    if (r == sprites->end() || !r->is_array() || r->size() != 4) return std::nullopt;
    for (const auto& v : *r) {
        if (!v.is_number()) return std::nullopt;
    }
    const float w = static_cast<float>(image.width), h = static_cast<float>(image.height);
    const float x = (*r)[0].get<float>(), y = (*r)[1].get<float>();
    const float rw = (*r)[2].get<float>(), rh = (*r)[3].get<float>();
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || rw <= 0 || rh <= 0 || x + rw > w || y + rh > h) return std::nullopt;
    // Flips y: in a 256 x 128 image, [64, 32, 32, 16] becomes (0.25, 0.625, 0.375, 0.75).
    return glm::vec4(x / w, 1.0f - (y + rh) / h, (x + rw) / w, 1.0f - y / h);
}
}  // namespace

// Without a '#', find returns npos and substr keeps the whole path.
std::string Sprite::FileOf(const std::string& path) { return path.substr(0, path.find('#')); }

Sprite Sprite::Load(const std::string& path) {
    Sprite s;
    s.path = path;
    const std::string file = FileOf(path);
    std::lock_guard lock(cacheMutex);
    std::shared_ptr<const Image> image = CachedImage(file);
    // Equal lengths mean the path names no rectangle, so the sprite covers the full image. A null
    // image also leaves here, its error already logged.
    if (!image || file.size() == path.size()) {
        s.image = std::move(image);
        return s;
    }
    if (const std::optional<glm::vec4> rect = SheetRect(file, path.substr(file.size() + 1), *image)) {
        s.image = std::move(image);
        s.uvRect = *rect;
    } else {
        Log::Error("Sprite: no rectangle '{0}' in the sheet of '{1}'", path.substr(file.size() + 1), file);
    }
    return s;
}

// Bypasses the cache and its lock; uvRect keeps its default, the whole image.
Sprite Sprite::FromImage(std::shared_ptr<const Image> image, std::string name) {
    Sprite s;
    s.path = std::move(name);
    s.image = std::move(image);
    return s;
}

}  // namespace engine
