/*
 * Turns a navigation mesh into a checksummed byte image and back, and moves that image to and from
 * disk. Encode builds the body first, since the checksum in front of it is taken over the finished
 * body. Decode reads in the same order and tests each part before relying on it: magic, version,
 * checksum, header, then one tile after another. Save and Load wrap the two with resource paths. A
 * failure gives null or false, not a half-filled mesh.
 */
#include "engine/navigation/NavMeshFile.h"

#include "engine/log/Log.h"
#include "engine/resources/Resources.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

namespace engine {
namespace {

static_assert(std::endian::native == std::endian::little, "baked meshes are stored little-endian");

constexpr char kMagic[4] = {'D', 'W', 'N', 'M'};
// 2: the fingerprint is of the scene's inputs (SceneFingerprint) and every hash is the eight-byte one.
constexpr std::uint32_t kVersion = 2;

class Writer {
public:
    template <typename T>
    void Put(const T& v) {
        // Copies memory as it lies, so values go in one at a time with fixed-width types, not as
        // whole structs whose padding would come along.
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&v);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    void PutBytes(const void* data, size_t size) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + size);
    }
    std::vector<std::uint8_t> bytes;
};

class Reader {
public:
    Reader(const std::vector<std::uint8_t>& b, size_t from) : bytes_(b), at_(from) {}
    template <typename T>
    bool Get(T& v) {
        if (bytes_.size() - at_ < sizeof(T)) return false;
        std::memcpy(&v, bytes_.data() + at_, sizeof(T));
        at_ += sizeof(T);
        return true;
    }
    // The result points into the caller's buffer and is valid only as long as that. at_ never
    // passes the end, so the subtraction cannot wrap, whereas at_ + size might for a huge size.
    const std::uint8_t* Take(size_t size) {
        if (bytes_.size() - at_ < size) return nullptr;
        const std::uint8_t* p = bytes_.data() + at_;
        at_ += size;
        return p;
    }
    bool AtEnd() const { return at_ == bytes_.size(); }

private:
    const std::vector<std::uint8_t>& bytes_;
    size_t at_;
};

// The size Detour's tile layout needs for the counts in its header.
size_t TileSizeFromHeader(const dtMeshHeader& h) {
    // Detour rounds each section up to 4 bytes: 5 becomes 8, 8 stays 8.
    auto a4 = [](size_t n) { return (n + 3) & ~size_t(3); };
    return a4(sizeof(dtMeshHeader)) + a4(sizeof(float) * 3 * h.vertCount) + a4(sizeof(dtPoly) * h.polyCount) +
           a4(sizeof(dtLink) * h.maxLinkCount) + a4(sizeof(dtPolyDetail) * h.detailMeshCount) +
           a4(sizeof(float) * 3 * h.detailVertCount) + a4(4 * h.detailTriCount) + a4(sizeof(dtBVNode) * h.bvNodeCount) +
           a4(sizeof(dtOffMeshConnection) * h.offMeshConCount);
}

// Runs before addTile, which lays pointers over the block by the header's counts. Negative counts
// must be refused before the sum, where they would turn into huge unsigned values.
bool TileLooksWhole(const std::uint8_t* data, std::uint32_t size) {
    if (size < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    // Copied out because the bytes may not be aligned for the struct.
    std::memcpy(&h, data, sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    if (h.vertCount < 0 || h.polyCount < 0 || h.maxLinkCount < 0 || h.detailMeshCount < 0 || h.detailVertCount < 0 ||
        h.detailTriCount < 0 || h.bvNodeCount < 0 || h.offMeshConCount < 0) {
        return false;
    }
    return TileSizeFromHeader(h) <= size;
}

// The order here is the file format: GetSettings must read the same fields in the same order, and
// a change to them needs a new kVersion.
void PutSettings(Writer& w, const NavBuildSettings& s) {
    w.Put(s.cellSize);
    w.Put(s.cellHeight);
    w.Put(s.agentRadius);
    w.Put(s.agentHeight);
    w.Put(s.agentMaxClimb);
    w.Put(s.agentMaxSlope);
    w.Put(static_cast<std::int32_t>(s.tileSize));
    w.Put(s.minRegionArea);
}

bool GetSettings(Reader& r, NavBuildSettings& s) {
    std::int32_t tileSize = 0;
    // && runs left to right and stops at the first failure, which keeps the reads in file order.
    const bool ok = r.Get(s.cellSize) && r.Get(s.cellHeight) && r.Get(s.agentRadius) && r.Get(s.agentHeight) &&
                    r.Get(s.agentMaxClimb) && r.Get(s.agentMaxSlope) && r.Get(tileSize) && r.Get(s.minRegionArea);
    s.tileSize = tileSize;
    return ok;
}

}  // namespace

// Layout: magic, version, checksum of everything after it, fingerprint,
// settings, Detour's mesh parameters, tile count, then each tile's size and bytes.
std::vector<std::uint8_t> NavMeshFile::Encode(const NavMeshData& mesh) {
    const dtNavMesh& nav = mesh.Detour();
    Writer body;
    body.Put(mesh.Fingerprint());
    PutSettings(body, mesh.Settings());
    const dtNavMeshParams* p = nav.getParams();
    body.PutBytes(p->orig, sizeof(p->orig));
    body.Put(p->tileWidth);
    body.Put(p->tileHeight);
    body.Put(static_cast<std::int32_t>(p->maxTiles));
    body.Put(static_cast<std::int32_t>(p->maxPolys));
    // Count and tiles both come from ForEachTile, so they agree.
    body.Put(static_cast<std::uint32_t>(mesh.TileCount()));
    mesh.ForEachTile([&](const dtMeshTile& tile) {
        body.Put(static_cast<std::uint32_t>(tile.dataSize));
        body.PutBytes(tile.data, static_cast<size_t>(tile.dataSize));
    });
    Writer file;
    file.PutBytes(kMagic, sizeof(kMagic));
    file.Put(kVersion);
    // With 4 + 4 + 8 bytes in front, the body starts at byte 16, where Decode expects it.
    file.Put(HashBytes(body.bytes.data(), body.bytes.size(), kHashSeed));
    file.PutBytes(body.bytes.data(), body.bytes.size());
    return std::move(file.bytes);
}

std::unique_ptr<NavMeshData> NavMeshFile::Decode(const std::vector<std::uint8_t>& bytes, const std::string& name) {
    auto fail = [&](const char* why) {
        Log::Error("Baked navigation mesh '{0}' cannot be used: {1}", name, why);
        return nullptr;
    };
    Reader head(bytes, 0);
    char magic[4] = {};
    std::uint32_t version = 0;
    std::uint64_t checksum = 0;
    if (!head.Get(magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0) return fail("not a navigation mesh file");
    if (!head.Get(version) || version != kVersion) return fail("made by another version; bake it again");
    constexpr size_t kBodyStart = sizeof(kMagic) + sizeof(version) + sizeof(checksum);
    // A successful read of the checksum proves that the first 16 bytes are there, so the length of
    // the rest cannot wrap.
    if (!head.Get(checksum) || HashBytes(bytes.data() + kBodyStart, bytes.size() - kBodyStart, kHashSeed) != checksum) {
        return fail("the file is damaged");
    }

    Reader r(bytes, kBodyStart);
    std::uint64_t fingerprint = 0;
    NavBuildSettings settings;
    dtNavMeshParams params{};
    std::int32_t maxTiles = 0;
    std::int32_t maxPolys = 0;
    std::uint32_t tileCount = 0;
    if (!r.Get(fingerprint) || !GetSettings(r, settings) || !r.Get(params.orig) || !r.Get(params.tileWidth) ||
        !r.Get(params.tileHeight) || !r.Get(maxTiles) || !r.Get(maxPolys) || !r.Get(tileCount)) {
        return fail("the header is cut short");
    }
    params.maxTiles = maxTiles;
    params.maxPolys = maxPolys;
    // maxTiles is known to be positive before its cast to unsigned.
    if (maxTiles <= 0 || maxPolys <= 0 || tileCount > static_cast<std::uint32_t>(maxTiles)) return fail("bad tile counts");

    dtNavMesh* nav = dtAllocNavMesh();
    if (nav == nullptr || dtStatusFailed(nav->init(&params))) {
        dtFreeNavMesh(nav);
        return fail("Detour refused its parameters");
    }
    auto mesh = std::make_unique<NavMeshData>(nav, settings, fingerprint);  // frees nav on the way out
    for (std::uint32_t i = 0; i < tileCount; ++i) {
        std::uint32_t size = 0;
        // The size comes before the bytes it counts; if either is missing, src is null.
        const std::uint8_t* src = r.Get(size) ? r.Take(size) : nullptr;
        if (src == nullptr || !TileLooksWhole(src, size)) return fail("a tile is damaged");
        // The mesh needs a writable block of its own from Detour's allocator: addTile writes links
        // into it, and DT_TILE_FREE_DATA makes the mesh free it.
        auto* data = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(data, src, size);
        if (dtStatusFailed(nav->addTile(data, static_cast<int>(size), DT_TILE_FREE_DATA, 0, nullptr))) {
            // A refused tile still belongs to this function; tiles already added are freed with
            // the mesh.
            dtFree(data);
            return fail("a tile does not fit the mesh");
        }
    }
    if (!r.AtEnd()) return fail("there are bytes after the last tile");
    return mesh;
}

bool NavMeshFile::Save(const NavMeshData& mesh, const std::string& resourcePath) {
    const std::string path = Resources::FullPath(resourcePath);
    if (path.empty()) {
        Log::Error("Navigation mesh cannot be saved to '{0}': the path leaves the assets folder", resourcePath);
        return false;
    }
    const std::vector<std::uint8_t> bytes = Encode(mesh);
    const std::filesystem::path target(path);
    // The target is not touched until the rename, so a write that fails here leaves the old file
    // in place.
    const std::filesystem::path temp = target.string() + ".part";
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    {
        // The inner scope closes the file before it is renamed.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            Log::Error("Navigation mesh cannot be saved to '{0}': writing failed", resourcePath);
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // Replaces a file that already stands at the target.
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        Log::Error("Navigation mesh cannot be saved to '{0}': {1}", resourcePath, ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

std::unique_ptr<NavMeshData> NavMeshFile::Load(const std::string& resourcePath) {
    std::optional<std::vector<std::uint8_t>> bytes = Resources::LoadBytes(resourcePath);
    if (!bytes) return nullptr;  // the resource layer has logged why
    // The path doubles as the name in Decode's messages.
    return Decode(*bytes, resourcePath);
}

}  // namespace engine
