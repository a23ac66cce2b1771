#pragma once
// The 32 numbered layers and layer masks. The engine names only the layers it
// relies on itself; a game names the others in a data file it has read at
// start-up, an object of name and number: {"Sea": 4, "Crew": 8}.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>

namespace engine {

namespace layers {
constexpr int Count = 32;
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;  // "Ignore Raycast": ray casts skip it unless asked for it
}  // namespace layers

using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = 0xFFFFFFFFu;
constexpr LayerMask DefaultRaycastLayers = ~(1u << layers::IgnoreRaycast);
constexpr LayerMask MaskOf(int layer) { return 1u << layer; }

int LayerFromName(const std::string& name);  // -1 when unknown
std::string LayerName(int layer);            // "" for unnamed layers
// A mask from layer names; unknown names are logged and skipped.
LayerMask MaskFromNames(std::initializer_list<const char*> names);

// Names the game's layers (number by name), in place of any named before. A
// name or number that cannot be used throws ResourceError naming `source`.
void SetLayerNames(const std::map<std::string, int>& names, const std::string& source);
// Reads the names from a data file (a resource path). Throws ResourceError naming the file.
void LoadLayerNames(const std::string& resourcePath);

}  // namespace engine
