/*
 * Reads terrain settings from JSON and builds an island from them. Defaults sends the built-in
 * text through the same Read, and so the same checks, as other input. BuildIsland sizes the
 * terrain, makes the height map, then seeds the random numbers before painting and planting. It
 * works partly through statics of TerrainGeneration and TerrainFoliage, which must be set before
 * the steps that follow them.
 */
#include "world/terrain/IslandSettings.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "world/terrain/TerrainFoliage.h"
#include "world/terrain/TerrainGeneration.h"
#include "world/terrain/TerrainTexturing.h"

#include <nlohmann/json.hpp>

#include <cstdint>

namespace world {
namespace {

// Heights are fractions of the island's 200 m: the plain lies near 0.05 (10 m), just
// above the sea at 8 m, hills reach about 0.25 and the sea floor is at 0. Sand lines
// the shore, grass and forest floor cover the land, rock the slopes past about 30 degrees.
// Each alpha-map cell may hold one tree: 256 cells a side (4 m) give some twenty
// thousand trees, which a phone can draw and a player can walk between.
constexpr std::string_view kDefaults = R"({
  "seedText": "Driftwood Isle",
  "heightmapResolution": 513,
  "size": [1000, 200, 1000],
  "alphamapResolution": 256,
  "detailResolution": 512,
  "waterLevel": 8,
  "threadCount": 0,
  "SurroundedByMountains": false,
  "SetMountainFreq": 1,
  "HeightMultiplier": 1,
  "Roughness": 1,
  "BumpMultiplier": 1,
  "BumbRoughness": 1,
  "maxSteepness": 35,
  "textures": [
    {"texture": "terrain/sand.png", "tilesize": [8, 8], "color": [0.93, 0.86, 0.68, 1],
     "index": 0, "heightCurve": [[0, 1], [1, 1]]},
    {"texture": "terrain/grass.png", "tilesize": [12, 12], "color": [0.55, 0.72, 0.35, 1],
     "index": 0, "heightCurve": [[0.05, 0], [0.06, 1], [1, 1]]},
    {"texture": "terrain/forest_floor.png", "tilesize": [12, 12], "color": [0.42, 0.52, 0.3, 1],
     "index": 0, "heightCurve": [[0.1, 0], [0.16, 0.8], [1, 0.8]]},
    {"texture": "terrain/rock.png", "tilesize": [16, 16], "color": [0.55, 0.53, 0.5, 1],
     "useBump": true, "bumpmap": "terrain/rock_bump.png",
     "index": 1, "angleCurve": [[0.3, 0], [0.4, 1], [1, 1]]}
  ]
})";

}  // namespace

// These strings are the keys that settings text must spell, BumbRoughness included, so a renamed
// key has to change in kDefaults too.
void IslandSettings::DescribeRecord(engine::RecordBuilder<IslandSettings>& r) {
    r.Field("seedText", &IslandSettings::seedText).Field("heightmapResolution", &IslandSettings::heightmapResolution);
    r.Field("size", &IslandSettings::size).Field("alphamapResolution", &IslandSettings::alphamapResolution);
    r.Field("detailResolution", &IslandSettings::detailResolution).Field("waterLevel", &IslandSettings::waterLevel);
    r.Field("threadCount", &IslandSettings::threadCount);
    r.Field("SurroundedByMountains", &IslandSettings::SurroundedByMountains);
    r.Field("SetMountainFreq", &IslandSettings::SetMountainFreq)
        .Field("HeightMultiplier", &IslandSettings::HeightMultiplier);
    r.Field("Roughness", &IslandSettings::Roughness).Field("BumpMultiplier", &IslandSettings::BumpMultiplier);
    r.Field("BumbRoughness", &IslandSettings::BumbRoughness);
    r.Field("textures", &IslandSettings::textures).Field("maxSteepness", &IslandSettings::maxSteepness);
}

// The view points at a string literal and stays valid for the whole run.
std::string_view IslandSettings::DefaultsJson() { return kDefaults; }

IslandSettings IslandSettings::Defaults() {
    return Read(nlohmann::json::parse(kDefaults), IslandSettings{}, "built-in terrain settings");
}

// Works on its own copy of base, so the caller's record stays as it was however the read goes. The
// ranges are checked after the fields are filled, which covers values that came from base as well.
IslandSettings IslandSettings::Read(const nlohmann::json& json, IslandSettings base, const std::string& source) {
    engine::ReadContext ctx;
    ctx.file = source;
    engine::FieldCodec<IslandSettings>::Read(json, base, ctx);
    const auto check = [&ctx](bool ok, const char* field, const char* what) {
        // Set before the test, so a failing check carries the name of its field.
        ctx.field = field;
        if (!ok) ctx.Fail(what);
    };
    // Two samples are the least that span a distance. The upper limit is 8192 cells plus one
    // closing sample, just as the default 513 makes 512 cells.
    check(base.heightmapResolution >= 2 && base.heightmapResolution <= 8193, "heightmapResolution",
          "must be 2 to 8193");
    check(base.alphamapResolution >= 1 && base.alphamapResolution <= 8192, "alphamapResolution", "must be 1 to 8192");
    check(base.detailResolution >= 1 && base.detailResolution <= 8192, "detailResolution", "must be 1 to 8192");
    check(base.size.x > 0 && base.size.y > 0 && base.size.z > 0, "size", "must be positive");
    check(base.threadCount >= 0, "threadCount", "must be 0 (every core) or more");
    return base;
}

std::optional<engine::TerrainData> BuildIsland(const IslandSettings& settings, const IslandProgress& progress) {
    // Makes a callback bound to one phase name. It holds progress by reference and the name as a
    // view, so it must not outlive this call. An empty progress turns it into a no-op.
    const auto report = [&progress](std::string_view phase) {
        return [&progress, phase](float fraction) {
            if (progress) progress(phase, fraction);
        };
    };
    engine::TerrainData terrain;
    terrain.size = settings.size;
    terrain.SetHeightmapResolution(settings.heightmapResolution);
    terrain.SetAlphamapResolution(settings.alphamapResolution);
    terrain.SetDetailResolution(settings.detailResolution);

    // Declared before generation, as the terrain is, so both outlive the object that holds
    // pointers to them.
    engine::SceneObject water("Water");
    water.GetTransform().SetPosition({0.0f, settings.waterLevel, 0.0f});
    TerrainGeneration generation;
    generation.TerrainSeed = settings.seedText;
    generation.SurroundedByMountains = settings.SurroundedByMountains;
    generation.SetMountainFreq = settings.SetMountainFreq;
    generation.HeightMultiplier = settings.HeightMultiplier;
    generation.Roughness = settings.Roughness;
    generation.BumpMultiplier = settings.BumpMultiplier;
    generation.BumbRoughness = settings.BumbRoughness;
    generation.threadCount = settings.threadCount;
    generation.terrain = &terrain;
    generation.waterplane = &water;
    // Doubles as the sign of completion: it is raised here, and the heights count as applied only
    // if it is down after makeHeightmap.
    generation.editor = true;
    generation.onProgress = report("Height map");
    // The shared pointer is put back afterwards, since it must not go on pointing at this local
    // object.
    TerrainGeneration* const previous = TerrainGeneration::current;
    TerrainGeneration::current = &generation;
    generation.makeHeightmap();
    TerrainGeneration::current = previous;
    // Returning here comes before this function seeds Random or sets the foliage limits.
    if (generation.editor) return std::nullopt;  // the height map was never applied

    // The paint and the plants follow from the seed text too.
    engine::Random::Seed(static_cast<std::uint32_t>(generation.Seed()));
    // Painting, trees and grass run in a fixed order after the seeding. If one of them drew a
    // different count of random numbers, any later draws would shift and the same seed text would
    // give another island.
    TerrainTexturing::GenerateTexture(terrain, settings.textures, report("Texturing"));
    // Both foliage limits are statics, so they must be set before GenerateFoliage, and they keep
    // these values after the call.
    TerrainFoliage::maxSteepness = settings.maxSteepness;
    // The sea level measured from the terrain's origin: a level of 8 over an origin at -3 gives
    // 11.
    TerrainFoliage::waterLevel = settings.waterLevel - terrain.origin.y;
    TerrainFoliage::GenerateFoliage(terrain, report("Trees"));
    TerrainFoliage::GenerateGrass(terrain);
    // GenerateGrass is given no callback, so its phase is reported once, as complete.
    report("Grass")(1.0f);
    return terrain;
}

}  // namespace world
