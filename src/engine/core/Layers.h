#pragma once
// The 32 numbered layers and their names, and layer masks.

#include <cstdint>
#include <string>

namespace engine {

namespace layers {
constexpr int Default = 0;
constexpr int IgnoreRaycast = 2;
constexpr int Water = 4;
constexpr int UI = 5;
constexpr int Player = 8;
constexpr int Botfish = 9;
}  // namespace layers

using LayerMask = std::uint32_t;
constexpr LayerMask AllLayers = 0xFFFFFFFFu;
// Ray casts skip "Ignore Raycast" unless asked for it.
constexpr LayerMask DefaultRaycastLayers = ~(1u << layers::IgnoreRaycast);
constexpr LayerMask MaskOf(int layer) { return 1u << layer; }

int LayerFromName(const std::string& name);  // -1 when unknown
std::string LayerName(int layer);            // "" for unnamed layers
// A mask from layer names; unknown names are logged and skipped.
LayerMask MaskFromNames(std::initializer_list<const char*> names);

}  // namespace engine
