/*
 * Makes sprites from image files or from images already in memory. Loaded images are kept in a map
 * by full file path, and the map holds its own reference, so an image stays loaded after its last
 * sprite is gone.
 */
#include "engine/resources/Sprite.h"

#include "engine/log/Log.h"

#include <map>
#include <mutex>

namespace engine {
namespace {
std::mutex cacheMutex;
std::map<std::string, std::shared_ptr<const Image>>& Cache() {
    static std::map<std::string, std::shared_ptr<const Image>> cache;
    return cache;
}
}  // namespace

Sprite Sprite::Load(const std::string& path) {
    Sprite s;
    s.path = path;
    // Held through the load, so two threads asking for the same file decode it once.
    std::lock_guard lock(cacheMutex);
    const std::string key = Resources::FullPath(path);
    auto it = Cache().find(key);
    if (it != Cache().end()) {
        s.image = it->second;
        return s;
    }
    // A failure is not stored, so a later call tries the file again.
    if (auto img = Resources::LoadImage(path)) {
        s.image = std::make_shared<const Image>(std::move(*img));
        Cache()[key] = s.image;
    }
    return s;
}

Sprite Sprite::FromImage(std::shared_ptr<const Image> image, std::string name) {
    Sprite s;
    s.path = std::move(name);
    s.image = std::move(image);
    return s;
}

}  // namespace engine
