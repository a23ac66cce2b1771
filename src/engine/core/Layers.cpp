#include "engine/core/Layers.h"

#include "engine/log/Log.h"

#include <array>

namespace engine {
namespace {
const std::array<const char*, 32>& Names() {
    static const std::array<const char*, 32> names = {
        "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", "",
        "Player", "botfish", "Terrain", "Loot", "Animal", "Building", "", "",
        "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""};
    return names;
}
}  // namespace

int LayerFromName(const std::string& name) {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i) {
        if (name == Names()[i]) return i;
    }
    return -1;
}

std::string LayerName(int layer) { return layer >= 0 && layer < 32 ? Names()[layer] : ""; }

LayerMask MaskFromNames(std::initializer_list<const char*> names) {
    LayerMask m = 0;
    for (const char* n : names) {
        const int l = LayerFromName(n);
        if (l < 0) Log::Error("Unknown layer '{0}'", n);
        else m |= MaskOf(l);
    }
    return m;
}

}  // namespace engine
