/*
 * Keeps one table of layer names, indexed by layer number, that starts with the engine's own
 * names. Lookups scan it for a name or index it by number. Loading checks the shape of the JSON
 * and hands the pairs to SetLayerNames, which checks them and replaces the table.
 */
#include "engine/core/Layers.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <array>

namespace engine {
namespace {
using NameTable = std::array<std::string, layers::Count>;

NameTable EngineNames() {
    NameTable names;
    names[layers::Default] = "Default";
    names[layers::IgnoreRaycast] = "Ignore Raycast";
    return names;
}

NameTable& Names() {
    static NameTable names = EngineNames();
    return names;
}
}  // namespace

int LayerFromName(const std::string& name) {
    // Unnamed layers hold an empty text, so without this test an empty name would match the first
    // of them.
    if (name.empty()) return -1;
    for (int i = 0; i < layers::Count; ++i) {
        if (name == Names()[i]) return i;
    }
    return -1;
}

std::string LayerName(int layer) { return layer >= 0 && layer < layers::Count ? Names()[layer] : ""; }

LayerMask MaskFromNames(std::initializer_list<const char*> names) {
    LayerMask m = 0;
    for (const char* n : names) {
        const int l = LayerFromName(n);
        // An unknown name is logged and adds no bit; the other names still count.
        if (l < 0) Log::Error("Unknown layer '{0}'", n);
        else m |= MaskOf(l);
    }
    return m;
}

void SetLayerNames(const std::map<std::string, int>& names, const std::string& source) {
    // Starting from the engine's names drops those of an earlier call.
    NameTable table = EngineNames();
    const NameTable own = table;
    for (const auto& [name, layer] : names) {
        // By name, not [&]: clang 14 cannot capture a structured binding.
        auto fail = [&source, &name = name](const std::string& why) {
            throw ResourceError(source + ": layer '" + name + "': " + why);
        };
        if (name.empty()) throw ResourceError(source + ": a layer name is empty");
        if (layer < 0 || layer >= layers::Count) fail("a layer is a number from 0 to 31");
        for (int i = 0; i < layers::Count; ++i) {
            if (own[i] == name && i != layer) fail("the engine names layer " + std::to_string(i) + " so");
        }
        // Two names for one free layer clash: the map is sorted, so Lava is entered first and
        // Water then fails. Repeating the engine's own name for its layer is allowed.
        if (!table[layer].empty() && table[layer] != name) {
            fail("layer " + std::to_string(layer) + " is named '" + table[layer] + "' already");
        }
        table[layer] = name;
    }
    // Reached only when every entry has passed, so a failure leaves the old names in force.
    Names() = table;
}

void LoadLayerNames(const std::string& resourcePath) {
    const nlohmann::json j = Resources::ReadJson(resourcePath);
    if (!j.is_object()) throw ResourceError(resourcePath + ": expected an object of layer names and numbers");
    std::map<std::string, int> names;
    for (auto it = j.begin(); it != j.end(); ++it) {
        if (!it.value().is_number_integer()) {
            throw ResourceError(resourcePath + ": layer '" + it.key() + "': expected a whole number");
        }
        names[it.key()] = it.value().get<int>();
    }
    SetLayerNames(names, resourcePath);
}

}  // namespace engine
