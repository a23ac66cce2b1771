/*
 * Turns resource paths into file paths under one process-wide root folder and reads the files as
 * bytes, text, JSON or pixels. The readers are layered: LoadJson uses LoadText, which uses
 * LoadBytes, and LoadImage decodes what LoadBytes returns. The layer that fails logs the error, so
 * those above it pass on nullopt without logging again. ReadJson takes the same route but throws.
 */
#include "engine/resources/Resources.h"

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
// Built on first use, so the root is ready even for a call made during static initialisation
// elsewhere.
std::string& RootFolder() {
    static std::string root = DRIFTWOOD_ASSETS_DIR;
    return root;
}
}  // namespace

void Resources::SetRoot(const std::string& folder) { RootFolder() = folder; }
const std::string& Resources::Root() { return RootFolder(); }

std::string Resources::FullPath(const std::string& resourcePath) {
    // Resource paths come from data files: keep them inside the assets folder.
    const std::filesystem::path rel(resourcePath);
    if (rel.is_absolute()) return {};
    // Any ".." part is refused, even in "a/../b", which would end up inside the folder.
    for (const auto& part : rel) {
        if (part == "..") return {};
    }
    return (std::filesystem::path(RootFolder()) / rel).string();
}

bool Resources::Exists(const std::string& resourcePath) {
    const std::string p = FullPath(resourcePath);
    // The error_code overload makes a failed file system query count as "not there" instead of
    // throwing.
    std::error_code ec;
    return !p.empty() && std::filesystem::is_regular_file(p, ec);
}

std::vector<std::string> Resources::ListFolder(const std::string& resourceFolder, const std::string& extension) {
    std::vector<std::string> found;
    const std::string p = FullPath(resourceFolder);
    std::error_code ec;
    if (p.empty() || !std::filesystem::is_directory(p, ec)) return found;
    for (const auto& entry : std::filesystem::directory_iterator(p, ec)) {
        // extension() keeps its dot, so callers pass ".json", not "json".
        if (!entry.is_regular_file(ec) || entry.path().extension() != extension) continue;
        found.push_back(resourceFolder + "/" + entry.path().stem().string());
    }
    // Directory iteration has no specified order.
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(const std::string& resourcePath) {
    const std::string p = FullPath(resourcePath);
    if (p.empty()) {
        Log::Error("Resource path '{0}' leaves the assets folder", resourcePath);
        return std::nullopt;
    }
    // Opened at its end, so that tellg gives the file's size; seekg then goes back to the start
    // for the read.
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    if (!in) {
        Log::Error("Resource '{0}' not found", resourcePath);
        return std::nullopt;
    }
    // One read of the whole file (baked meshes and terrains run to megabytes).
    const std::streamoff size = in.tellg();
    // An empty file gives an empty vector, which is a success and not nullopt.
    std::vector<std::uint8_t> bytes(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    if (!bytes.empty() && !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error("Resource '{0}' cannot be read", resourcePath);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> Resources::LoadText(const std::string& resourcePath) {
    auto bytes = LoadBytes(resourcePath);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

std::optional<nlohmann::json> Resources::LoadJson(const std::string& resourcePath) {
    auto text = LoadText(resourcePath);
    if (!text) return std::nullopt;
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number past a double's range
        Log::Error("Resource '{0}' is not valid JSON: {1}", resourcePath, e.what());
        return std::nullopt;
    }
}

nlohmann::json Resources::ReadJson(const std::string& resourcePath) {
    // Checked first so that the exception can tell a missing file from one that exists but fails
    // to read.
    if (!Exists(resourcePath)) throw ResourceError(resourcePath + ": no such file in " + Root());
    auto text = LoadText(resourcePath);
    if (!text) throw ResourceError(resourcePath + ": cannot be read");
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        throw ResourceError(resourcePath + ": not valid JSON: " + e.what());
    }
}

std::optional<Image> Resources::LoadImage(const std::string& resourcePath) {
    auto bytes = LoadBytes(resourcePath);
    if (!bytes) return std::nullopt;
    int w = 0, h = 0, n = 0;
    // The last argument asks for 4 channels whatever the file holds, so the pixels are RGBA even
    // for an RGB image; n only receives the file's own channel count.
    unsigned char* data = stbi_load_from_memory(bytes->data(), static_cast<int>(bytes->size()), &w, &h, &n, 4);
    if (data == nullptr) {
        Log::Error("Resource '{0}' is not a readable image", resourcePath);
        return std::nullopt;
    }
    Image img;
    img.width = w;
    img.height = h;
    // Copies w * h * 4 bytes (24 for a 2 x 3 image), after which stb's buffer has to be released.
    img.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return img;
}

}  // namespace engine
