#pragma once
// Data files under the assets folder, by resource path ("scenes/game.json").
// A missing or unreadable resource yields none and logs one error.

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

// A data file the run cannot go on without is missing or malformed. The message names the file.
class ResourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // rows top to bottom, 4 bytes a pixel
};

class Resources {
public:
    static void SetRoot(const std::string& folder);
    static const std::string& Root();
    // The file path of a resource, or "" when the path would leave the assets folder.
    static std::string FullPath(const std::string& resourcePath);
    static bool Exists(const std::string& resourcePath);
    // The files of a folder ending in `extension`, as resource paths without it
    // ("templates/Car" -> "templates/Car/Sedan"), sorted, so every run sees them in
    // one order; none for a missing folder.
    static std::vector<std::string> ListFolder(const std::string& resourceFolder, const std::string& extension);
    static std::optional<std::string> LoadText(const std::string& resourcePath);
    static std::optional<std::vector<std::uint8_t>> LoadBytes(const std::string& resourcePath);
    static std::optional<nlohmann::json> LoadJson(const std::string& resourcePath);
    // Same for files that must be there (settings read at start-up): throws ResourceError.
    static nlohmann::json ReadJson(const std::string& resourcePath);
    static std::optional<Image> LoadImage(const std::string& resourcePath);
};

}  // namespace engine
