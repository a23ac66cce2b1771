/*
 * Turns a seed text into a number, hands it with the terrain's measures and the shape settings to
 * a height-map job, and copies the finished grid into the terrain. In editor mode makeHeightmap
 * does all of this before it returns; otherwise it returns with the job running, and the caller
 * polls the builder's Update and then calls ApplyHeightmap. The land search is separate and reads
 * the terrain as it stands, with the water level taken from the shared current instance.
 */
#include "world/terrain/TerrainGeneration.h"

#include "world/terrain/LandPoint.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"

#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace world {
namespace {

// The seed counts UTF-16 code units, so texts beyond the basic plane count as surrogate pairs.
// Malformed UTF-8 counts as U+FFFD.
std::vector<std::uint16_t> Utf16Units(const std::string& text) {
    std::vector<std::uint16_t> units;
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char lead = s[i];
        // Bytes after the lead byte: 0 to 3, or -1 for a byte that cannot lead.
        const int extra = lead < 0x80            ? 0
                          : (lead >> 5) == 0x6   ? 1
                          : (lead >> 4) == 0xE   ? 2
                          : (lead >> 3) == 0x1E  ? 3
                                                 : -1;
        std::uint32_t cp = extra == 0 ? lead : extra == 1 ? lead & 0x1F : extra == 2 ? lead & 0x0F : lead & 0x07;
        // A sequence cut off by the end of the text fails here, before any byte past the end is
        // read.
        bool ok = extra >= 0 && i + extra < n;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = (s[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        // The smallest code point each length may carry, which rejects overlong forms: C0 80
        // decodes to 0, below 0x80. The table is read only while ok holds, so extra is never -1 as
        // an index.
        static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        ok = ok && cp >= kSmallest[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
        if (!ok) {
            units.push_back(0xFFFD);
            // Only one byte is skipped, so decoding resumes at the very next one: a text ending in
            // E2 82 gives two U+FFFD units.
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600 after the subtraction, which splits into D83D and DE00.
            units.push_back(static_cast<std::uint16_t>(0xD800 + ((cp - 0x10000) >> 10)));
            units.push_back(static_cast<std::uint16_t>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<std::uint16_t>(cp));
        }
        i += extra + 1;
    }
    return units;
}

}  // namespace

int TerrainGeneration::SeedOfText(const std::string& utf8) {
    std::uint32_t sum = 0;  // wraps like the platform's 32-bit integers
    const std::vector<std::uint16_t> units = Utf16Units(utf8);
    // The position factor makes order count: "ab" gives 97 + 2 * 98 = 293, "ba" gives 292.
    for (size_t k = 0; k < units.size(); ++k) sum += static_cast<std::uint32_t>(k + 1) * units[k];
    return static_cast<int>(sum);
}

void TerrainGeneration::makeHeightmap() {
    if (terrain == nullptr) {
        engine::Log::Error("TerrainGeneration has no terrain to fill");
        return;
    }
    // Not reset first: a second call adds the text again.
    seed_ = static_cast<int>(static_cast<std::uint32_t>(seed_) + static_cast<std::uint32_t>(SeedOfText(TerrainSeed)));

    // Abort waits for the old worker to end, so the job can be replaced without a thread still
    // writing to it.
    if (builder_) builder_->Abort();
    auto job = std::make_unique<Heightmapbuilder>();
    const int resolution = terrain->HeightmapResolution();
    job->Heightmap = engine::FloatGrid(resolution, resolution);
    job->TerrainSize = terrain->size;
    job->TerrainSeed = seed_;
    const glm::vec3 scale = terrain->HeightmapScale();
    job->HeightmapScale = glm::vec2(scale.x, scale.z);
    job->EdgeDir = SurroundedByMountains ? -1.0f : 1.0f;
    job->Freq_mountain = SetMountainFreq;
    job->HeightMultiplier = HeightMultiplier;
    job->Roughness = Roughness;
    job->BumpMultiplier = BumpMultiplier;
    job->BumpRoughness = BumbRoughness;
    job->threadCount = threadCount;
    builder_ = std::move(job);

    builder_->Start();
    if (!editor) return;
    // Update returns true only after joining the worker, so the grid is complete when it is
    // applied below.
    while (!builder_->Update()) {
        if (onProgress) onProgress(builder_->Progress());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));  // leave the cores to the job
    }
    if (onProgress) onProgress(1.0f);
    ApplyHeightmap();
    // Editor mode lasts for one call; set it again before the next one that should wait.
    editor = false;
}

void TerrainGeneration::ApplyHeightmap() {
    if (terrain == nullptr || !builder_ || !builder_->IsDone()) {
        engine::Log::Error("No finished height map to apply");
        return;
    }
    terrain->SetHeights(0, 0, builder_->Heightmap);
}

std::optional<glm::vec3> TerrainGeneration::RandomPositionOnLand() const {
    if (terrain == nullptr) {
        engine::Log::Error("TerrainGeneration has no terrain to search");
        return std::nullopt;
    }
    const float water = Waterlevel();
    const auto draw = [](float lo, float hi) { return engine::Random::Range(lo, hi); };
    // With the terrain's origin at height 0, a height of 200 and water at 10, ground between 10
    // and 100 counts as land.
    if (auto at = RandomPointOnLand(*terrain, water, maxLandTries, draw, [](const glm::vec3&) { return true; })) return at;
    engine::Log::Error(
        "No point on land above the water level {0} and below half the terrain's height {1} in {2} tries", water,
        terrain->size.y * 0.5f, maxLandTries);
    return std::nullopt;
}

// Reads current rather than the instance asking, so a land search on another generator still uses
// current's water plane.
float TerrainGeneration::Waterlevel() {
    if (current == nullptr || current->waterplane == nullptr) {
        engine::Log::Error("No current TerrainGeneration with a water plane");
        return 0.0f;
    }
    return current->waterplane->GetTransform().Position().y;
}

}  // namespace world
