// Terrain files. A saved terrain is a JSON descriptor plus data files beside it,
// named from the descriptor's stem ("island.json" -> "island.heights.r16", ...):
//
//   <stem>.json         {"format": "driftwood-terrain", "version": 1,
//                        "size": [x, y, z], "origin": [x, y, z],
//                        "heightmap": {"resolution": N, "file": "<stem>.heights.r16"},
//                        "alphamaps": {"resolution": A, "layers": [{"texture": path, "tileSize": [w, l]}, ...],
//                                      "files": ["<stem>.splat0.png", ...]},
//                        "shaderColors": {name: [r, g, b, a]}, "shaderTextures": {name: path},
//                        "trees": {"prototypes": [template path, ...], "file": "<stem>.trees.bin"},
//                        "details": {"resolution": D, "layers": [{"texture": path, "file": "<stem>.detail0.png"}]}}
//   <stem>.heights.r16  N * N heights, unsigned 16-bit little-endian (65535 = the full height),
//                       row by row from z = 0, each row from x = 0: the usual raw height-map layout.
//   <stem>.splatK.png   RGBA, 8 bits a channel: the weights of layers 4K .. 4K+3 (unused channels 0).
//                       PNG rows top to bottom are z = 0 upwards, so the image is the map as stored.
//   <stem>.detailK.png  grey, 8 bits: the density of detail layer K (0..255).
//   <stem>.trees.bin    "DWTREES1", u32 count, then a zlib stream of the trees, each 22 bytes
//                       little-endian: u16 x, y, z (normalised * 65535), u16 width and height
//                       scale (* 4096), u16 rotation (radians / 2 pi * 65536), u16 prototype
//                       index, RGBA8 colour, RGBA8 light-map colour.
// The quantisation and the compression keep a 513 x 513 island with its ninety thousand
// trees under two megabytes.
// File names inside a descriptor must be plain names in the descriptor's folder.

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/terrain/TerrainData.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

// The compressor behind stbi_write_png; libstb exports it though its header keeps it private.
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int dataLength, int* outLength, int quality);

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

constexpr const char* kFormat = "driftwood-terrain";
// Load accepts exactly this number, so files of any other version are refused.
constexpr int kVersion = 1;
constexpr char kTreeMagic[8] = {'D', 'W', 'T', 'R', 'E', 'E', 'S', '1'};
// Seven 16-bit fields make 14 bytes and two RGBA8 colours add 8. EncodeTrees must append exactly
// this much per tree, since DecodeTrees steps by it.
constexpr size_t kTreeRecordSize = 22;
// The largest scale that fits is 65535 / 4096, just under 16, in steps of about 0.00024; larger
// ones are clamped on saving.
constexpr float kScaleUnit = 4096.0f;
constexpr float kTwoPi = 6.28318530718f;
// Limits what a descriptor can make the loader allocate: 8193 squared is about 67 million cells.
constexpr int kMaxResolution = 8193;
// At 22 bytes each, 16777216 trees take about 369 million bytes, which still fits the int length
// that the zlib decoder takes.
constexpr std::uint32_t kMaxTrees = 1u << 24;

// Errors in the helpers travel as exceptions up to Save and Load, which log them and return false
// or none.
[[noreturn]] void Fail(const std::string& what) { throw std::runtime_error(what); }

// ---- Little-endian bytes

void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifting fixes the byte order whatever the machine: 0x1234 is stored as 34 12.
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
}
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // The low half goes first, so all four bytes run from least to most significant, as GetU32
    // expects.
    PutU16(out, v & 0xFFFF);
    PutU16(out, v >> 16);
}
std::uint32_t GetU16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t GetU32(const std::uint8_t* p) { return GetU16(p) | (GetU16(p + 2) << 16); }

std::uint32_t Quantise(float v, float unit, std::uint32_t max) {
    // Rounds to the nearest step and clamps while the value is still a float, because converting
    // an out-of-range float to an unsigned integer is undefined. With unit 65535, 0.5 becomes
    // 32768, and -0.1 becomes 0.
    const float q = std::round(v * unit);
    return static_cast<std::uint32_t>(std::clamp(q, 0.0f, static_cast<float>(max)));
}
// 1.0 maps to 255 and 0.5 to round(127.5) = 128; GetColor divides by 255 to go back.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Quantise(v, 255.0f, 255)); }

void PutColor(std::vector<std::uint8_t>& out, const glm::vec4& c) {
    for (int i = 0; i < 4; ++i) out.push_back(ToByte(c[i]));
}
glm::vec4 GetColor(const std::uint8_t* p) { return glm::vec4(p[0], p[1], p[2], p[3]) / 255.0f; }

// ---- Files

void WriteFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state too, so this test also reports a file that
    // could not be created.
    if (!out) Fail("cannot write " + path.string());
}

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A data file named inside a descriptor: a plain name beside it, never a path elsewhere.
fs::path DataPath(const fs::path& folder, const json& name) {
    // A name that is not a string throws here, and Load reports it like the other errors.
    const std::string text = name.get<std::string>();
    // Both kinds of slash are refused on every platform, so a descriptor means the same wherever
    // it is read.
    if (text.empty() || text == "." || text == ".." || text.find_first_of("/\\") != std::string::npos)
        Fail("data file name \"" + text + "\" is not a plain file name");
    return folder / text;
}

// Owns the pixels of a decoded image. The buffer has to go back through stbi_image_free, so the
// pointer carries that as its deleter and frees it even when a later check throws.
struct Png {
    int width = 0, height = 0;
    std::unique_ptr<std::uint8_t, void (*)(void*)> pixels{nullptr, stbi_image_free};
};

Png ReadPng(const fs::path& path, int channels, int resolution) {
    Png png;
    int stored = 0;
    // stb converts to the requested channel count, so the buffer holds width * height * channels
    // bytes whatever the file stores.
    png.pixels.reset(stbi_load(path.string().c_str(), &png.width, &png.height, &stored, channels));
    if (!png.pixels) Fail("cannot read image " + path.string());
    // Callers walk resolution squared pixels without looking at the image's own size, so a smaller
    // image would be read past its end.
    if (png.width != resolution || png.height != resolution)
        Fail(path.filename().string() + " is not " + std::to_string(resolution) + " x " + std::to_string(resolution));
    return png;
}

void WritePng(const fs::path& path, int resolution, int channels, const std::vector<std::uint8_t>& pixels) {
    // Bytes from one row to the next; the rows are packed without padding.
    const int stride = resolution * channels;
    if (stbi_write_png(path.string().c_str(), resolution, resolution, channels, pixels.data(), stride) == 0)
        Fail("cannot write " + path.string());
}

// Floats written as their shortest text (0.93, not 0.9300000071525574).
double Short(float v) { return std::stod(fmt::format("{}", v)); }
json Vec(const glm::vec2& v) { return json::array({Short(v.x), Short(v.y)}); }
json Vec(const glm::vec3& v) { return json::array({Short(v.x), Short(v.y), Short(v.z)}); }
json Vec(const glm::vec4& v) { return json::array({Short(v.x), Short(v.y), Short(v.z), Short(v.w)}); }
// Needs exactly N elements, so a colour with three numbers is an error rather than a colour with a
// default alpha. An element that is not a number throws from get.
template <int N>
glm::vec<N, float> ReadVec(const json& j) {
    if (!j.is_array() || j.size() != N) Fail("expected an array of " + std::to_string(N) + " numbers");
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i) v[i] = j[i].get<float>();
    return v;
}

int ReadResolution(const json& j, const char* what) {
    const int r = j.at("resolution").get<int>();
    // Tested before the value sizes a buffer. A resolution of 1 passes, as alpha and detail maps
    // may be that small; LoadOrThrow adds the stricter limit for the height map.
    if (r < 1 || r > kMaxResolution) Fail(std::string(what) + " resolution " + std::to_string(r) + " is out of range");
    return r;
}

// ---- Sections

std::vector<std::uint8_t> EncodeTrees(const TerrainData& t) {
    // The order of the writes below is the file layout, which DecodeTrees reads back by byte
    // offset, so the two must change together.
    std::vector<std::uint8_t> records;
    records.reserve(t.TreeInstances().size() * kTreeRecordSize);
    for (const TreeInstance& tree : t.TreeInstances()) {
        for (int i = 0; i < 3; ++i) PutU16(records, Quantise(tree.position[i], 65535.0f, 65535));
        PutU16(records, Quantise(tree.widthScale, kScaleUnit, 65535));
        PutU16(records, Quantise(tree.heightScale, kScaleUnit, 65535));
        // Only the fraction of a turn is kept, which brings negative and repeated turns into one
        // circle: -pi / 2 is -0.25 turns, and taking away its floor of -1 gives 0.75, stored as
        // 49152. A fraction that rounds up to 65536 is masked to 0, the same angle.
        const float turn = tree.rotation / kTwoPi;
        PutU16(records, Quantise(turn - std::floor(turn), 65536.0f, 65536) & 0xFFFF);
        PutU16(records, static_cast<std::uint32_t>(tree.prototypeIndex));
        PutColor(records, tree.color);
        PutColor(records, tree.lightmapColor);
    }
    int packedLength = 0;
    // The compressor returns a heap buffer that the caller has to free; the pointer does so even
    // if building the output throws.
    std::unique_ptr<unsigned char, void (*)(void*)> packed(
        stbi_zlib_compress(records.data(), static_cast<int>(records.size()), &packedLength, 9), std::free);
    if (!packed) Fail("cannot compress the trees");
    std::vector<std::uint8_t> out(std::begin(kTreeMagic), std::end(kTreeMagic));
    // The count stays outside the compressed stream so that the reader can size its buffer before
    // unpacking.
    PutU32(out, static_cast<std::uint32_t>(t.TreeInstances().size()));
    out.insert(out.end(), packed.get(), packed.get() + packedLength);
    return out;
}

std::vector<TreeInstance> DecodeTrees(const std::vector<std::uint8_t>& bytes) {
    // The header is 8 bytes of magic and 4 of count. The length is tested first so that memcmp and
    // GetU32 have those bytes to read.
    if (bytes.size() < 12 || std::memcmp(bytes.data(), kTreeMagic, 8) != 0) Fail("tree file has no tree header");
    const std::uint32_t count = GetU32(bytes.data() + 8);
    // Tested before the allocation below, which grows with the count.
    if (count > kMaxTrees) Fail("tree file claims " + std::to_string(count) + " trees");
    // With no trees there is nothing to unpack, so whatever follows the header is not looked at.
    if (count == 0) return {};
    std::vector<std::uint8_t> records(static_cast<size_t>(count) * kTreeRecordSize);
    const int length =
        stbi_zlib_decode_buffer(reinterpret_cast<char*>(records.data()), static_cast<int>(records.size()),
                                reinterpret_cast<const char*>(bytes.data() + 12), static_cast<int>(bytes.size() - 12));
    // The decoder returns the number of bytes it wrote, or -1 for a bad stream or one too large
    // for the buffer. A count that disagrees with the data therefore ends here as well.
    if (length != static_cast<int>(records.size())) Fail("tree file is damaged or cut short");
    std::vector<TreeInstance> trees(count);
    const std::uint8_t* p = records.data();
    for (TreeInstance& tree : trees) {
        // Byte offsets within the record: position at 0, 2 and 4, scales at 6 and 8, rotation at
        // 10, prototype at 12, colours at 14 and 18.
        for (int i = 0; i < 3; ++i) tree.position[i] = GetU16(p + 2 * i) / 65535.0f;
        tree.widthScale = GetU16(p + 6) / kScaleUnit;
        tree.heightScale = GetU16(p + 8) / kScaleUnit;
        // Dividing by 65536 keeps the angle below a full turn. A tree saved at -pi / 2 is stored
        // as 49152 and comes back as 3 pi / 2, the same direction.
        tree.rotation = GetU16(p + 10) / 65536.0f * kTwoPi;
        tree.prototypeIndex = static_cast<int>(GetU16(p + 12));
        tree.color = GetColor(p + 14);
        tree.lightmapColor = GetColor(p + 18);
        p += kTreeRecordSize;
    }
    return trees;
}

void SaveOrThrow(const TerrainData& t, const fs::path& descriptor) {
    const fs::path folder = descriptor.parent_path();
    const std::string stem = descriptor.stem().string();
    // A bare file name has no parent path; its files then go to the current folder and there is
    // nothing to create.
    if (!folder.empty()) fs::create_directories(folder);
    json d = {{"format", kFormat}, {"version", kVersion}, {"size", Vec(t.size)}, {"origin", Vec(t.origin)}};

    const int n = t.HeightmapResolution();
    const std::string heightsName = stem + ".heights.r16";
    std::vector<std::uint8_t> heights;
    heights.reserve(t.Heights().size() * 2);
    // 16 bits over the full height give fine steps: at a size.y of 100 m, one step is about 1.5
    // mm.
    for (float h : t.Heights()) PutU16(heights, Quantise(h, 65535.0f, 65535));
    WriteFile(folder / heightsName, heights);
    d["heightmap"] = {{"resolution", n}, {"file", heightsName}};

    const int a = t.AlphamapResolution();
    json layers = json::array(), files = json::array();
    for (const SplatLayer& layer : t.SplatLayers())
        layers.push_back({{"texture", layer.texture}, {"tileSize", Vec(layer.tileSize)}});
    // Four layers share an image. Five layers give splat0 with layers 0 to 3 and splat1 with layer
    // 4 in red and zeros in the rest; no layers give no image.
    for (int first = 0; first < t.AlphamapLayers(); first += 4) {
        std::vector<std::uint8_t> rgba(static_cast<size_t>(a) * a * 4, 0);
        for (int ch = 0; ch < 4 && first + ch < t.AlphamapLayers(); ++ch) {
            const std::vector<float>& map = t.Alphamap(first + ch);
            // Pixels are interleaved, so cell i of channel ch sits at i * 4 + ch; LoadOrThrow uses
            // the same formula.
            for (size_t i = 0; i < map.size(); ++i) rgba[i * 4 + ch] = ToByte(map[i]);
        }
        const std::string name = stem + ".splat" + std::to_string(first / 4) + ".png";
        WritePng(folder / name, a, 4, rgba);
        files.push_back(name);
    }
    d["alphamaps"] = {{"resolution", a}, {"layers", layers}, {"files", files}};

    json colors = json::object(), textures = json::object();
    for (const auto& [name, c] : t.shaderColors) colors[name] = Vec(c);
    for (const auto& [name, path] : t.shaderTextures) textures[name] = path;
    d["shaderColors"] = colors;
    d["shaderTextures"] = textures;

    const std::string treesName = stem + ".trees.bin";
    WriteFile(folder / treesName, EncodeTrees(t));
    d["trees"] = {{"prototypes", t.TreePrototypes()}, {"file", treesName}};

    const int dres = t.DetailResolution();
    json details = json::array();
    for (size_t k = 0; k < t.DetailLayers().size(); ++k) {
        const DetailLayer& layer = t.DetailLayers()[k];
        // Densities are ints in memory but bytes in the file, so one of 300 is saved as 255.
        std::vector<std::uint8_t> grey(layer.density.size());
        for (size_t i = 0; i < grey.size(); ++i)
            grey[i] = static_cast<std::uint8_t>(std::clamp(layer.density[i], 0, 255));
        const std::string name = stem + ".detail" + std::to_string(k) + ".png";
        WritePng(folder / name, dres, 1, grey);
        details.push_back({{"texture", layer.texture}, {"file", name}});
    }
    d["details"] = {{"resolution", dres}, {"layers", details}};

    const std::string text = d.dump(2) + "\n";
    // The descriptor goes last: when a data file cannot be written, the exception leaves before
    // this and no new descriptor names it.
    WriteFile(descriptor, std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Fills a terrain section by section through its setters, in the order they need: each resolution
// and each layer or prototype list goes in before the data that is checked against it. Any error
// throws, and the partly filled terrain is discarded.
TerrainData LoadOrThrow(const fs::path& descriptor) {
    const std::vector<std::uint8_t> text = ReadFile(descriptor);
    const json d = json::parse(text.begin(), text.end());
    // The default makes a missing field fail in the same way as a wrong one.
    if (d.value("format", "") != kFormat) Fail("not a terrain descriptor");
    if (d.value("version", 0) != kVersion) Fail("unknown terrain version " + std::to_string(d.value("version", 0)));
    const fs::path folder = descriptor.parent_path();
    TerrainData t;
    t.size = ReadVec<3>(d.at("size"));
    t.origin = ReadVec<3>(d.at("origin"));
    // World points are divided by size.x and size.z when sampled, so a zero there would give
    // infinite or NaN coordinates.
    if (t.size.x <= 0 || t.size.y <= 0 || t.size.z <= 0) Fail("terrain size must be positive");

    const json& hm = d.at("heightmap");
    const int n = ReadResolution(hm, "height map");
    // A single sample spans no cell, and the setter would quietly raise 1 to 2, which the n x n
    // block would not fill.
    if (n < 2) Fail("height map resolution must be at least 2");
    const std::vector<std::uint8_t> raw = ReadFile(DataPath(folder, hm.at("file")));
    // The exact size is required because the loop below reads two bytes for each of the n * n
    // samples.
    if (raw.size() != static_cast<size_t>(n) * n * 2)
        Fail("height file does not hold " + std::to_string(n) + " x " + std::to_string(n) + " heights");
    t.SetHeightmapResolution(n);
    FloatGrid heights(n, n);
    for (size_t i = 0; i < heights.values.size(); ++i) heights.values[i] = GetU16(raw.data() + 2 * i) / 65535.0f;
    t.SetHeights(0, 0, heights);

    const json& am = d.at("alphamaps");
    const int a = ReadResolution(am, "alpha map");
    std::vector<SplatLayer> layers;
    for (const json& l : am.at("layers"))
        layers.push_back({l.at("texture").get<std::string>(), ReadVec<2>(l.at("tileSize"))});
    const json& files = am.at("files");
    // Rounds up to whole groups of four: 5 layers need (5 + 3) / 4 = 2 files, and 0 layers need
    // none.
    if (files.size() != (layers.size() + 3) / 4) Fail("alpha map files do not match the layer count");
    // The resolution goes before the layers, because SetSplatLayers sizes new maps by it and
    // SetAlphamaps checks against both.
    t.SetAlphamapResolution(a);
    t.SetSplatLayers(layers);
    std::vector<std::vector<float>> maps(layers.size(), std::vector<float>(static_cast<size_t>(a) * a));
    for (size_t f = 0; f < files.size(); ++f) {
        const Png png = ReadPng(DataPath(folder, files[f]), 4, a);
        // The second condition leaves out the unused channels of the last image: with 5 layers,
        // file 1 supplies only channel 0.
        for (size_t ch = 0; ch < 4 && f * 4 + ch < layers.size(); ++ch) {
            std::vector<float>& map = maps[f * 4 + ch];
            for (size_t i = 0; i < map.size(); ++i) map[i] = png.pixels.get()[i * 4 + ch] / 255.0f;
        }
    }
    t.SetAlphamaps(std::move(maps));

    // value() with a default makes these two sections optional, while at() throws for a missing
    // key. The named copies also keep the objects alive while items() walks them below.
    const json colors = d.value("shaderColors", json::object());
    const json textures = d.value("shaderTextures", json::object());
    for (const auto& [name, c] : colors.items()) t.shaderColors[name] = ReadVec<4>(c);
    for (const auto& [name, path] : textures.items()) t.shaderTextures[name] = path.get<std::string>();

    const json& trees = d.at("trees");
    t.SetTreePrototypes(trees.at("prototypes").get<std::vector<std::string>>());
    std::vector<TreeInstance> instances = DecodeTrees(ReadFile(DataPath(folder, trees.at("file"))));
    for (const TreeInstance& tree : instances) {
        // SetTreeInstances would log such trees and drop them, but in a file they make the whole
        // load fail. The index was read from 16 unsigned bits, so it cannot be negative.
        if (tree.prototypeIndex >= static_cast<int>(t.TreePrototypes().size()))
            Fail("a tree names a missing prototype");
    }
    t.SetTreeInstances(std::move(instances));

    const json& dm = d.at("details");
    const int dres = ReadResolution(dm, "detail");
    t.SetDetailResolution(dres);
    std::vector<std::string> grass;
    for (const json& l : dm.at("layers")) grass.push_back(l.at("texture").get<std::string>());
    // Creates one zeroed layer per texture at the resolution just set, so SetDetailLayer below
    // finds a slot of the right size for each k.
    t.SetDetailPrototypes(grass);
    for (size_t k = 0; k < grass.size(); ++k) {
        const Png png = ReadPng(DataPath(folder, dm.at("layers")[k].at("file")), 1, dres);
        // The range constructor widens each grey byte to an int density.
        t.SetDetailLayer(static_cast<int>(k),
                         std::vector<int>(png.pixels.get(), png.pixels.get() + static_cast<size_t>(dres) * dres));
    }
    return t;
}

}  // namespace

bool TerrainData::Save(const std::string& descriptorPath) const {
    try {
        // Data files written before a failure stay on disk; only the exception is dealt with here.
        SaveOrThrow(*this, descriptorPath);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Cannot save terrain {0}: {1}", descriptorPath, e.what());
        return false;
    }
}

std::optional<TerrainData> TerrainData::Load(const std::string& descriptorPath) {
    try {
        // Errors from the file, JSON and container code derive from std::exception as those from
        // Fail do, so the handler below turns them all into an empty result.
        return LoadOrThrow(descriptorPath);
    } catch (const std::exception& e) {
        Log::Error("Cannot load terrain {0}: {1}", descriptorPath, e.what());
        return std::nullopt;
    }
}

std::optional<TerrainData> TerrainData::LoadResource(const std::string& resourcePath) {
    const std::string path = Resources::FullPath(resourcePath);
    if (path.empty()) {
        Log::Error("Cannot load terrain {0}: the path leaves the assets folder", resourcePath);
        return std::nullopt;
    }
    // Load takes a file path, not a resource path, and logs its own errors, so its result is
    // passed on as it is.
    return Load(path);
}

}  // namespace engine
