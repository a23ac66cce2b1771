// Bakes the navigation mesh of a scene into its baked file (by default
// assets/navmesh/<scene>.bin), so the game loads it instead of building it.
//
//     navbake <scene> [assets folder]
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Layers.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/resources/Resources.h"
#include "records/Layers.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: navbake <scene> [assets folder]\n");
        return 2;
    }
    if (argc == 3) engine::Resources::SetRoot(argv[2]);
    engine::Engine engine;
    try {
        engine::LoadLayerNames(records::layers::kNamesFile);
        engine.LoadSceneNow(argv[1]);
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    auto* surface = engine.FindFirst<engine::NavMeshSurface>();
    if (surface == nullptr) {
        std::fprintf(stderr, "Scene '%s' has no NavMeshSurface\n", argv[1]);
        return 1;
    }
    if (!surface->Bake()) return 1;
    std::printf("Baked %s\n", engine::Resources::FullPath(surface->BakedPath()).c_str());
    return 0;
}
