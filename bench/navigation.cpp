// Navigation: building the island's mesh, and a crowd walking it.
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/navigation/NavMeshSurface.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

namespace {

// One computed island feeds all three benchmarks: Island makes the heights, IslandSettings the
// build settings, and NavMeshBuilder turns both into a mesh. The first benchmark times that build,
// the second times decoding a mesh that was encoded once, and the third times agents walking a
// surface built from the same geometry. The heights come from fixed formulas, so every run starts
// from the same ground.
constexpr float kIslandSize = 512.0f;
constexpr int kSamples = 513;  // 1 m between height samples

// A bumpy island: a raised disc that sinks below the sea (height 0) toward the
// edges, with hills and ripples of a few metres on it.
engine::NavHeightField Island() {
    engine::NavHeightField f;
    f.columns = f.rows = kSamples;
    f.size = glm::vec2(kIslandSize);
    f.waterLevel = 0.0f;
    f.heights.resize(static_cast<size_t>(kSamples) * kSamples);
    for (int r = 0; r < kSamples; ++r) {
        for (int c = 0; c < kSamples; ++c) {
            const float x = static_cast<float>(c);
            const float z = static_cast<float>(r);
            // Distance from the centre as a share of half the size: 0 in the middle, 1 at the
            // middle of an edge, about 1.41 in a corner.
            const float d = glm::length(glm::vec2(x, z) - glm::vec2(kIslandSize / 2)) / (kIslandSize / 2);
            // Land is 18 high out to d = 0.45 and falls smoothly to -6 from d = 0.85 on. Halfway,
            // at d = 0.65, it is 24 * 0.5 - 6 = 6.
            const float land = 24.0f * (1.0f - glm::smoothstep(0.45f, 0.85f, d)) - 6.0f;
            const float hills = 6.0f * std::sin(x * 0.021f) * std::cos(z * 0.017f) +
                                2.0f * std::sin(x * 0.09f + z * 0.05f) + 0.6f * std::sin(x * 0.37f) * std::sin(z * 0.29f);
            // The hills fade out toward the edge. Without the max, the factor would turn negative
            // in the corners, where d is above 1, and turn the hills upside down. Samples are
            // stored row by row, so the sample at row 2, column 3 is at 2 * 513 + 3 = 1029.
            f.heights[static_cast<size_t>(r) * kSamples + c] = land + hills * std::max(0.0f, 1.0f - d);
        }
    }
    return f;
}

engine::NavBuildSettings IslandSettings(float cellSize) {
    engine::NavBuildSettings s;
    s.cellSize = cellSize;
    s.cellHeight = 0.2f;
    return s;
}

// Arguments: cell size in centimetres, worker threads (0: every core).
void BM_BuildIslandMesh(benchmark::State& state) {
    engine::NavGeometry geometry;
    geometry.AddHeightField(Island());
    // Benchmark arguments are whole numbers, hence the centimetres: 50 becomes a cell size of 0.5.
    const engine::NavBuildSettings settings = IslandSettings(static_cast<float>(state.range(0)) / 100.0f);
    engine::NavBuildReport report;
    for (auto _ : state) {
        auto mesh = engine::NavMeshBuilder::Build(geometry, settings, static_cast<int>(state.range(1)), &report);
        benchmark::DoNotOptimize(mesh.get());
    }
    // Triangles count the input geometry; tiles and polygons come from the report of the last
    // build.
    state.counters["triangles"] = geometry.TriangleCount();
    state.counters["tiles"] = report.tiles;
    state.counters["polygons"] = report.polygons;
}
BENCHMARK(BM_BuildIslandMesh)
    ->Args({50, 0})
    ->Args({50, 1})
    ->Args({30, 0})
    ->ArgNames({"cell_cm", "threads"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// What a baked island costs to read back, against building it.
void BM_DecodeBakedIslandMesh(benchmark::State& state) {
    engine::NavGeometry geometry;
    geometry.AddHeightField(Island());
    // Built and encoded once, ahead of the loop, so only decoding is timed.
    const auto mesh = engine::NavMeshBuilder::Build(geometry, IslandSettings(0.5f));
    const std::vector<std::uint8_t> bytes = engine::NavMeshFile::Encode(*mesh);
    for (auto _ : state) {
        auto loaded = engine::NavMeshFile::Decode(bytes, "island");
        benchmark::DoNotOptimize(loaded.get());
    }
    state.counters["kilobytes"] = static_cast<double>(bytes.size()) / 1024.0;
}
BENCHMARK(BM_DecodeBakedIslandMesh)->Unit(benchmark::kMillisecond);

// 100 agents spread over the island's land, each sent across it; 600 frames at 60 a second.
void BM_Crowd100Agents600Steps(benchmark::State& state) {
    engine::Log::SetEchoToStderr(false);
    engine::NavGeometry geometry;
    geometry.AddHeightField(Island());
    // Used only to pick spots on land. The agents walk the mesh that the surface builds for itself
    // in each pass.
    const std::unique_ptr<engine::NavMeshData> built = engine::NavMeshBuilder::Build(geometry, IslandSettings(0.5f));
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine e;
        auto* surface = e.CreateObject("Navigation")->AddComponent<engine::NavMeshSurface>();
        surface->BuildFrom(geometry);
        // The generator starts again from the same seed in each pass, so all passes place the same
        // crowd.
        std::mt19937 rng(7);
        // The range is the centre, 256, plus or minus 106. Even its corners are at d of about
        // 0.59, where the land is still about 11.6 high before hills, so starts and ends lie well
        // inside the shore.
        std::uniform_real_distribution<float> spot(150.0f, 362.0f);
        const auto land = engine::NavAreaBit(engine::nav_area::Walkable);
        auto landNear = [&](float x, float z, glm::vec3& out) {
            engine::NavHit hit;
            // Searches from height 30 with a reach of 40. When nothing is found, `out` keeps its
            // old value and the caller draws a new spot.
            if (!built->SamplePosition({x, 30.0f, z}, 40.0f, hit, land)) return false;
            out = hit.position;
            return true;
        };
        std::vector<engine::NavAgent*> agents;
        while (agents.size() < 100) {
            glm::vec3 from;
            glm::vec3 to;
            const float x = spot(rng);
            const float z = spot(rng);
            // The destination is the start mirrored through the centre: from x 200, z 300 to x
            // 312, z 212. A pair with either end off the mesh is dropped and drawn again, so the
            // loop ends with exactly 100 agents.
            if (!landNear(x, z, from) || !landNear(kIslandSize - x, kIslandSize - z, to)) continue;
            engine::SceneObject* o = e.CreateObject("Walker");
            o->GetTransform().SetPosition(from);
            auto* a = o->AddComponent<engine::NavAgent>();
            // Set before the destination, so the mask is already in place when the path is asked
            // for.
            a->areaMask = land;
            if (!a->SetDestination(to)) state.SkipWithError("an agent could not take its destination");
            agents.push_back(a);
        }
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) e.Frame(1.0 / 60.0);
        state.PauseTiming();
        // Counts the agents still faster than 0.5 after the ten simulated seconds, which shows
        // whether the crowd was really walking.
        int moving = 0;
        for (engine::NavAgent* a : agents) moving += glm::length(a->Velocity()) > 0.5f ? 1 : 0;
        state.counters["moving"] = moving;
        state.ResumeTiming();
    }
    engine::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_Crowd100Agents600Steps)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
