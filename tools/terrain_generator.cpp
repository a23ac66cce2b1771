// Authors the island the game plays on: height map, ground textures, trees and grass.
//
// Regenerate the shipped island (from the repository root):
//     cmake --build build --target terrain_generator && build/terrain_generator --out assets/terrain
//
// terrain_generator [--seed TEXT] [--resolution N] [--size METRES] [--height METRES]
//                   [--settings FILE] [--threads N] [--out DIR] [--name NAME]
//                   [--preview FILE.png] [--print-settings]
// Command-line values override the settings file, which overrides the built-in defaults
// (--print-settings shows them). Writes DIR/NAME.json and its data files.

#include "engine/log/Log.h"
#include "world/terrain/IslandSettings.h"

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// Collects the command line before any of it is applied. Seed, resolution and thread count go into
// overrides under their settings keys, so they pass through the same IslandSettings::Read as a
// settings file. Width and height stay apart because they are written straight into the size
// vector, one width filling both x and z.
struct Options {
    std::string settingsFile;
    std::string outDir = "assets/terrain";
    std::string name = "island";
    std::string previewFile;
    nlohmann::json overrides = nlohmann::json::object();
    float width = 0.0f;   // 0 keeps the settings' size
    float height = 0.0f;
    bool printSettings = false;
};

// Prints the problem and the syntax, then returns 2, so a caller can report and leave in one
// statement.
int Usage(const std::string& problem) {
    std::cerr << "terrain_generator: " << problem << "\n"
              << "usage: terrain_generator [--seed TEXT] [--resolution N] [--size METRES] [--height METRES]\n"
                 "                         [--settings FILE] [--threads N] [--out DIR] [--name NAME]\n"
                 "                         [--preview FILE.png] [--print-settings]\n";
    return 2;
}

// Returns 0 when the options are good, else the exit code after printing why.
int ParseOptions(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--print-settings") {
            o.printSettings = true;
            continue;
        }
        // Past this point an option needs a value, so one standing last on the line is refused
        // here, before argv[++i] could step past the arguments.
        if (i + 1 >= argc) return Usage(arg == "--help" ? "help" : "missing value after " + arg);
        const std::string value = argv[++i];
        // std::stoi and std::stof throw on text that is no number and on values out of range; both
        // end in the same usage message. A repeated option simply overwrites the earlier value.
        try {
            if (arg == "--seed") o.overrides["seedText"] = value;
            else if (arg == "--resolution") o.overrides["heightmapResolution"] = std::stoi(value);
            else if (arg == "--size") o.width = std::stof(value);
            else if (arg == "--height") o.height = std::stof(value);
            else if (arg == "--threads") o.overrides["threadCount"] = std::stoi(value);
            else if (arg == "--settings") o.settingsFile = value;
            else if (arg == "--out") o.outDir = value;
            else if (arg == "--name") o.name = value;
            else if (arg == "--preview") o.previewFile = value;
            else return Usage("unknown option " + arg);
        } catch (const std::exception&) {
            return Usage("bad number for " + arg + ": " + value);
        }
    }
    if (o.width < 0.0f || o.height < 0.0f) return Usage("--size and --height must be positive");
    // The name is joined to the output folder, so a separator would move the files elsewhere and a
    // leading dot would let ".." through. The empty test comes first, so name[0] is a real
    // character.
    if (o.name.empty() || o.name.find_first_of("/\\") != std::string::npos || o.name[0] == '.')
        return Usage("--name must be a plain file name");
    return 0;
}

// Settings: defaults, then the file, then the command line.
world::IslandSettings LoadSettings(const Options& o) {
    world::IslandSettings s = world::IslandSettings::Defaults();
    if (!o.settingsFile.empty()) {
        std::ifstream in(o.settingsFile);
        if (!in) throw std::runtime_error("cannot read " + o.settingsFile);
        s = world::IslandSettings::Read(nlohmann::json::parse(in), s, o.settingsFile);
    }
    // Runs after the file is read, so a size given on the command line replaces the file's.
    if (o.width > 0.0f) s.size.x = s.size.z = o.width;  // square islands
    if (o.height > 0.0f) s.size.y = o.height;
    return world::IslandSettings::Read(o.overrides, s, "the command line");
}

// Prints "Phase: 10%" lines as a phase passes each tenth.
class PercentLines {
public:
    void operator()(std::string_view phase, float fraction) {
        const int tenth = static_cast<int>(std::clamp(fraction, 0.0f, 1.0f) * 10.0f);
        // Starting one tenth back makes the first report print exactly one line: a phase that
        // opens at 0.35 gives tenth 3, sets printed_ to 2 and prints 30%.
        if (phase != phase_) {  // a phase starts where its first report is
            phase_ = phase;
            printed_ = tenth - 1;
        }
        // Fills in the tenths a large step jumps over: from 30% to 0.62 it prints 40%, 50% and
        // 60%. A fraction that repeats or falls back prints nothing.
        while (printed_ < tenth) {
            ++printed_;
            // A string_view need not end in a null, so the length is passed along with the
            // pointer.
            std::printf("%.*s: %d%%\n", static_cast<int>(phase.size()), phase.data(), printed_ * 10);
        }
        std::fflush(stdout);
    }

private:
    // An owned copy, since the view passed in may not outlive the call.
    std::string phase_;
    int printed_ = -1;
};

// A top view, north up: the sea blue, the ground in the tint of its strongest layer and
// lit from the west, trees as dark dots.
bool WritePreview(const engine::TerrainData& t, const world::IslandSettings& s, const std::string& file) {
    const int n = t.AlphamapResolution();
    std::vector<unsigned char> rgb(static_cast<size_t>(n) * n * 3);
    // Image rows run from the top down while y grows northward, so the row is flipped: y = 0 lands
    // in the last row.
    const auto pixel = [&rgb, n](int x, int y) { return &rgb[(static_cast<size_t>(n - 1 - y) * n + x) * 3]; };
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Dividing by n - 1 puts the first and last samples exactly on the terrain's edges, 0
            // and 1.
            const float u = x / float(n - 1), v = y / float(n - 1);
            const float h = t.GetInterpolatedHeight(u, v);
            glm::vec3 c(0.1f, 0.3f, 0.6f);
            if (h > s.waterLevel) {
                // Only a strictly greater weight takes over, so on a tie the lower layer index
                // wins.
                int best = 0;
                for (int l = 1; l < t.AlphamapLayers(); ++l)
                    if (t.Alphamap(l)[y * n + x] > t.Alphamap(best)[y * n + x]) best = l;
                const glm::vec4 tint =
                    t.AlphamapLayers() > 0 ? t.shaderColors.at("_Color" + std::to_string(best)) : glm::vec4(1.0f);
                // A normal leaning toward -X, the west, brightens the ground. Flat ground gets
                // 0.85, x = -0.2 gives 1.15, and x = 0.4 gives 0.25, which is raised to 0.3.
                const float light = std::clamp(t.GetInterpolatedNormal(u, v).x * -1.5f + 0.85f, 0.3f, 1.2f);
                c = glm::vec3(tint) * light;
            }
            unsigned char* p = pixel(x, y);
            // Light can reach 1.2, so the colour is clamped before the cast to a byte.
            for (int k = 0; k < 3; ++k) p[k] = static_cast<unsigned char>(std::clamp(c[k], 0.0f, 1.0f) * 255.0f);
        }
    }
    // Drawn after the ground so the dots stay on top. Positions are used as fractions of the
    // terrain's width and depth, and the clamp keeps a tree on the far edge inside the image.
    for (const engine::TreeInstance& tree : t.TreeInstances()) {
        const int x = std::clamp(static_cast<int>(tree.position.x * (n - 1)), 0, n - 1);
        const int y = std::clamp(static_cast<int>(tree.position.z * (n - 1)), 0, n - 1);
        unsigned char* p = pixel(x, y);
        p[0] = 20, p[1] = tree.prototypeIndex == 0 ? 70 : 100, p[2] = 20;
    }
    return stbi_write_png(file.c_str(), n, n, 3, rgb.data(), n * 3) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (const int code = ParseOptions(argc, argv, options); code != 0) return code;
    // Prints the built-in defaults and stops; the other options are still checked first but do not
    // alter the output.
    if (options.printSettings) {
        std::cout << world::IslandSettings::DefaultsJson() << "\n";
        return 0;
    }
    world::IslandSettings settings;
    try {
        settings = LoadSettings(options);
    } catch (const std::exception& e) {
        std::cerr << "terrain_generator: " << e.what() << "\n";
        return 2;
    }

    std::printf("Island \"%s\": %d x %d heights over %.0f x %.0f m, %.0f m high, sea at %.1f m\n",
                settings.seedText.c_str(), settings.heightmapResolution, settings.heightmapResolution, settings.size.x,
                settings.size.z, settings.size.y, settings.waterLevel);
    const auto start = std::chrono::steady_clock::now();
    PercentLines progress;
    // Passed by reference so that the phase and last printed tenth stay in this one object.
    std::optional<engine::TerrainData> island = world::BuildIsland(settings, std::ref(progress));
    if (!island) return 1;

    const std::string descriptor = (std::filesystem::path(options.outDir) / (options.name + ".json")).string();
    if (!island->Save(descriptor)) return 1;
    // Covers building and saving, but not the preview.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("Wrote %s: %zu trees, %d ground layers, %zu grass layers (%.1f s)\n", descriptor.c_str(),
                island->TreeInstances().size(), island->AlphamapLayers(), island->DetailLayers().size(), seconds);
    // The island is already saved here, so a failed preview gives exit code 1 but leaves the
    // terrain files in place.
    if (!options.previewFile.empty()) {
        if (!WritePreview(*island, settings, options.previewFile)) {
            engine::Log::Error("Cannot write preview {0}", options.previewFile);
            return 1;
        }
        std::printf("Preview %s\n", options.previewFile.c_str());
    }
    return 0;
}
