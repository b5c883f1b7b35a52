/*
 * Bakes triangles into a tiled navigation mesh with Recast, writes it to bytes and loads it again,
 * and carves obstacles into it at run time. Build and FromBytes both start with Init, which sets
 * up an empty tile cache and Detour mesh, then fill the cache with heightfield layers and let it
 * make the polygons. ToBytes writes those layers, and polygons are made anew on loading. Adding or
 * removing an obstacle only queues a request and sets _dirty; the mesh changes when UpdateTiles
 * runs.
 */
#include "engine/navigation/NavMeshData.h"

#include "engine/core/Errors.h"
#include "engine/navigation/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Engine {

namespace {

/// Layers are kept as they are: they are small, and the bytes stay readable by the loader.
struct PlainCompressor : dtTileCacheCompressor {
    // The compressed size equals the input size, which FromBytes relies on when it checks a tile's
    // length.
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override {
        if (bufferSize > maxCompressedSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(compressed, buffer, size_t(bufferSize));
        *compressedSize = bufferSize;
        return DT_SUCCESS;
    }
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override {
        if (compressedSize > maxBufferSize)
            return DT_FAILURE | DT_BUFFER_TOO_SMALL;
        std::memcpy(buffer, compressed, size_t(compressedSize));
        *bufferSize = compressedSize;
        return DT_SUCCESS;
    }
};

/// Baked areas are stored one above the engine's index so that 0 stays the unwalkable mark;
/// the polygons get the engine's index back and a flag bit for area masks.
struct AreaFlags : dtTileCacheMeshProcess {
    // Runs for each tile the cache turns into polygons. A stored 1 becomes area 0 with flag 1, and
    // a stored 4 becomes area 3 with flag 8; areas 0 to 15 just fill the 16 flag bits.
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas,
                 unsigned short* polyFlags) override {
        for (int i = 0; i < params->polyCount; ++i) {
            int area = std::clamp(int(polyAreas[i]) - 1, 0, NavMesh::MaxAreas - 1);
            polyAreas[i] = static_cast<unsigned char>(area);
            polyFlags[i] = static_cast<unsigned short>(1u << area);
        }
    }
};

// The smallest power of two not below v: 36 gives 64, 64 stays 64 and 0 gives 1. Init passes at
// most 65536, far from where the shift would run out of bits.
unsigned NextPow2(unsigned v) {
    unsigned p = 1;
    while (p < v)
        p <<= 1;
    return p;
}
unsigned Log2(unsigned v) {
    unsigned r = 0;
    while ((1u << (r + 1)) <= v)
        ++r;
    return r;
}

constexpr uint32_t Magic = 0x4d4e4657; // "WFNM"
// ToBytes writes the settings as raw memory, so a change to NavMeshBuildSettings or to the order
// of fields needs a new number here, or old bytes would be read into the wrong fields.
constexpr uint32_t FormatVersion = 1;
// Floors kept above one another in one grid square. It sizes the cache in Init and caps the loop
// in Build; a fifth layer in the same square is dropped.
constexpr int LayersPerTile = 4;

} // namespace

// The tile cache keeps plain pointers to these three, so they must stay at one address for as long
// as it lives. The destructor frees the cache in its body, before this struct goes.
struct NavMeshData::Helpers {
    dtTileCacheAlloc Alloc;
    PlainCompressor Compressor;
    AreaFlags Process;
};

// Each call adds three vertices of its own, sharing none, and one area, which keeps the one area
// per triangle that Build demands. The corners must run counter-clockwise seen from above, since
// the bake treats a triangle facing down as unwalkable.
void NavMeshSources::AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area) {
    auto base = static_cast<uint32_t>(Vertices.size());
    Vertices.insert(Vertices.end(), {a, b, c});
    Indices.insert(Indices.end(), {base, base + 1, base + 2});
    Areas.push_back(static_cast<uint8_t>(area));
}

NavMeshData::NavMeshData() : _helpers(std::make_unique<Helpers>()) {}

NavMeshData::~NavMeshData() {
    dtFreeTileCache(_tiles);
    dtFreeNavMesh(_mesh);
}

void NavMeshData::Init(glm::vec3 boundsMin, glm::vec3 boundsMax, const NavMeshBuildSettings& s) {
    // Written as a negated whole so that a NaN, which fails every one of these comparisons, is
    // turned away too. A tile has at most 255 cells a side because the layer header keeps width
    // and height in single bytes.
    if (!(s.CellSize > 0 && s.CellHeight > 0 && s.AgentRadius >= 0 && s.AgentHeight > 0 &&
          s.AgentClimb >= 0 && s.TileSize >= 8 && s.TileSize <= 255))
        throw InvalidArgumentError("Navigation mesh settings out of range");
    if (!(boundsMax.x > boundsMin.x && boundsMax.y >= boundsMin.y && boundsMax.z > boundsMin.z))
        throw InvalidArgumentError("Navigation mesh bounds are empty");
    _settings = s;
    _boundsMin = boundsMin;
    _boundsMax = boundsMax;
    float tileWorld = float(s.TileSize) * s.CellSize;
    // The last tile may reach past the bounds: with 48 cells of 0.25 a tile is 12 wide, and bounds
    // 30 wide take ceil(2.5) = 3 tiles.
    _tilesX = int(std::ceil((boundsMax.x - boundsMin.x) / tileWorld));
    _tilesZ = int(std::ceil((boundsMax.z - boundsMin.z) / tileWorld));
    if (_tilesX * _tilesZ > 16384)
        throw InvalidArgumentError("Navigation mesh bounds too large for the cell size");

    dtTileCacheParams tcp{};
    std::memcpy(tcp.orig, &boundsMin.x, sizeof(float) * 3);
    tcp.cs = s.CellSize;
    tcp.ch = s.CellHeight;
    tcp.width = s.TileSize;
    tcp.height = s.TileSize;
    tcp.walkableHeight = s.AgentHeight;
    tcp.walkableRadius = s.AgentRadius;
    tcp.walkableClimb = s.AgentClimb;
    tcp.maxSimplificationError = 1.3f;
    tcp.maxTiles = _tilesX * _tilesZ * LayersPerTile;
    // An obstacle beyond this number is refused, and AddCylinder or AddBox returns 0.
    tcp.maxObstacles = 256;
    _tiles = dtAllocTileCache();
    if (!_tiles ||
        dtStatusFailed(_tiles->init(&tcp, &_helpers->Alloc, &_helpers->Compressor, &_helpers->Process)))
        throw Error("Could not set up the navigation tile cache");

    // Tile and polygon indices share 22 bits of a 32-bit polygon reference; Detour needs the other
    // 10 for the salt that tells reused tiles apart. Nine grid squares ask for 36 layers, rounded
    // up to 64: that is 6 tile bits, leaving 16, or 65536 polygons a tile. The cap of 14 tile bits
    // leaves at least 8, or 256 polygons.
    unsigned maxTiles = NextPow2(unsigned(_tilesX * _tilesZ * LayersPerTile));
    unsigned tileBits = std::min(Log2(maxTiles), 14u);
    dtNavMeshParams np{};
    std::memcpy(np.orig, &boundsMin.x, sizeof(float) * 3);
    np.tileWidth = tileWorld;
    np.tileHeight = tileWorld;
    np.maxTiles = int(1u << tileBits);
    np.maxPolys = int(1u << (22 - tileBits));
    _mesh = dtAllocNavMesh();
    if (!_mesh || dtStatusFailed(_mesh->init(&np)))
        throw Error("Could not set up the navigation mesh");
}

Ref<NavMeshData> NavMeshData::Build(const NavMeshSources& sources, glm::vec3 boundsMin, glm::vec3 boundsMax,
                                    const NavMeshBuildSettings& s) {
    if (sources.Indices.size() % 3 != 0 || sources.Areas.size() != sources.Indices.size() / 3)
        throw InvalidArgumentError("Navigation sources need one area for every triangle");
    for (uint32_t index : sources.Indices)
        if (index >= sources.Vertices.size())
            throw InvalidArgumentError("Navigation source index past the vertices");
    for (const auto& volume : sources.Volumes)
        if (volume.Outline.size() < 3 || volume.Area < 0 || volume.Area >= NavMesh::MaxAreas)
            throw InvalidArgumentError("A navigation volume needs three corners and an area of 0 to 15");
    auto data = New<NavMeshData>();
    data->Init(boundsMin, boundsMax, s);

    rcContext context(false);
    rcConfig cfg{};
    cfg.cs = s.CellSize;
    cfg.ch = s.CellHeight;
    cfg.walkableSlopeAngle = s.AgentSlope;
    // Height and radius round up and climb rounds down, so that rounding to cells takes ground
    // away rather than adding some the agent does not fit. With cells 0.25 high, a height of 1.9
    // becomes 8 cells and a climb of 0.4 becomes 1.
    cfg.walkableHeight = int(std::ceil(s.AgentHeight / s.CellHeight));
    cfg.walkableClimb = int(std::floor(s.AgentClimb / s.CellHeight));
    cfg.walkableRadius = int(std::ceil(s.AgentRadius / s.CellSize));
    cfg.maxEdgeLen = int(12.0f / s.CellSize);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 8 * 8;
    cfg.mergeRegionArea = 20 * 20;
    cfg.maxVertsPerPoly = 6;
    cfg.tileSize = s.TileSize;
    // Each tile is baked with a margin of its neighbours' ground, so that erosion and the ledge
    // filter do not take the tile's edge for the end of the floor. A radius of 3 cells gives a
    // border of 6, and a 48-cell tile is worked on as 60 by 60.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.tileSize + cfg.borderSize * 2;
    cfg.detailSampleDist = s.CellSize * 6;
    cfg.detailSampleMaxError = s.CellHeight;

    // Areas one above the engine's index, with steep triangles cleared to the unwalkable mark.
    int triangleCount = int(sources.Areas.size());
    std::vector<unsigned char> areas(static_cast<size_t>(triangleCount));
    for (int i = 0; i < triangleCount; ++i)
        areas[size_t(i)] = sources.Areas[size_t(i)] == NavMesh::NotWalkableArea
                               ? RC_NULL_AREA
                               : static_cast<unsigned char>(std::min<int>(sources.Areas[size_t(i)], 15) + 1);
    // The volumes' outlines as the baker takes them, and their areas coded as the triangles' are.
    std::vector<std::vector<float>> volumeCorners;
    std::vector<unsigned char> volumeAreas;
    // Volumes are applied in this order. Where two overlap the later area wins, except over ground
    // already marked unwalkable: Recast's marking passes over such cells, so no volume makes them
    // walkable again.
    for (const auto& volume : sources.Volumes) {
        auto& corners = volumeCorners.emplace_back();
        for (glm::vec2 corner : volume.Outline)
            corners.insert(corners.end(), {corner.x, 0.0f, corner.y});
        volumeAreas.push_back(volume.Area == NavMesh::NotWalkableArea
                                  ? RC_NULL_AREA
                                  : static_cast<unsigned char>(std::min(volume.Area, 15) + 1));
    }
    const float* verts = &sources.Vertices.data()->x;
    std::vector<int> tris(sources.Indices.begin(), sources.Indices.end());
    // Only the area is cleared. Steep, downward and unwalkable triangles are still rasterised, so
    // they go on blocking the headroom of the ground beneath them.
    rcClearUnwalkableTriangles(&context, s.AgentSlope, verts, int(sources.Vertices.size()), tris.data(),
                               triangleCount, areas.data());

    // Triangle bounds in the ground plane, so that each tile rasterises only what overlaps it.
    std::vector<float> triBounds(static_cast<size_t>(triangleCount) * 4);
    for (int i = 0; i < triangleCount; ++i) {
        glm::vec3 a = sources.Vertices[size_t(tris[size_t(i * 3)])];
        glm::vec3 b = sources.Vertices[size_t(tris[size_t(i * 3 + 1)])];
        glm::vec3 c = sources.Vertices[size_t(tris[size_t(i * 3 + 2)])];
        float* tb = &triBounds[size_t(i) * 4];
        tb[0] = std::min({a.x, b.x, c.x});
        tb[1] = std::min({a.z, b.z, c.z});
        tb[2] = std::max({a.x, b.x, c.x});
        tb[3] = std::max({a.z, b.z, c.z});
    }

    float tileWorld = float(s.TileSize) * s.CellSize;
    float border = float(cfg.borderSize) * s.CellSize;
    std::vector<int> tileTris;
    std::vector<unsigned char> tileAreas;
    for (int tz = 0; tz < data->_tilesZ; ++tz)
        for (int tx = 0; tx < data->_tilesX; ++tx) {
            rcConfig tcfg = cfg;
            tcfg.bmin[0] = boundsMin.x + float(tx) * tileWorld - border;
            tcfg.bmin[1] = boundsMin.y;
            tcfg.bmin[2] = boundsMin.z + float(tz) * tileWorld - border;
            tcfg.bmax[0] = boundsMin.x + float(tx + 1) * tileWorld + border;
            tcfg.bmax[1] = boundsMax.y;
            tcfg.bmax[2] = boundsMin.z + float(tz + 1) * tileWorld + border;
            tileTris.clear();
            tileAreas.clear();
            for (int i = 0; i < triangleCount; ++i) {
                const float* tb = &triBounds[size_t(i) * 4];
                if (tb[2] < tcfg.bmin[0] || tb[0] > tcfg.bmax[0] || tb[3] < tcfg.bmin[2] ||
                    tb[1] > tcfg.bmax[2])
                    continue;
                tileTris.insert(tileTris.end(), &tris[size_t(i * 3)], &tris[size_t(i * 3)] + 3);
                tileAreas.push_back(areas[size_t(i)]);
            }
            if (tileAreas.empty())
                continue;
            std::unique_ptr<rcHeightfield, void (*)(rcHeightfield*)> solid(rcAllocHeightfield(),
                                                                           rcFreeHeightField);
            if (!rcCreateHeightfield(&context, *solid, tcfg.width, tcfg.height, tcfg.bmin, tcfg.bmax, tcfg.cs,
                                     tcfg.ch) ||
                !rcRasterizeTriangles(&context, verts, int(sources.Vertices.size()), tileTris.data(),
                                      tileAreas.data(), int(tileAreas.size()), *solid, tcfg.walkableClimb))
                throw Error("Navigation baking failed to rasterise a tile");
            // The order matters. The first filter gives an unwalkable surface the area of the
            // walkable one just below it when the two are within the climb, so that kerbs can be
            // stepped on; the ledge filter then has the last word on drops. A thin slab whose
            // triangles are marked not walkable can thus turn walkable here, while a volume's mark
            // comes after the filters and holds.
            rcFilterLowHangingWalkableObstacles(&context, tcfg.walkableClimb, *solid);
            rcFilterLedgeSpans(&context, tcfg.walkableHeight, tcfg.walkableClimb, *solid);
            rcFilterWalkableLowHeightSpans(&context, tcfg.walkableHeight, *solid);
            std::unique_ptr<rcCompactHeightfield, void (*)(rcCompactHeightfield*)> chf(
                rcAllocCompactHeightfield(), rcFreeCompactHeightfield);
            if (!rcBuildCompactHeightfield(&context, tcfg.walkableHeight, tcfg.walkableClimb, *solid, *chf))
                throw Error("Navigation baking failed to build a tile's heightfield");
            // Marked before the erosion, so the walkable edge keeps the agent's radius from them.
            for (size_t v = 0; v < sources.Volumes.size(); ++v)
                rcMarkConvexPolyArea(&context, volumeCorners[v].data(),
                                     int(sources.Volumes[v].Outline.size()), sources.Volumes[v].MinY,
                                     sources.Volumes[v].MaxY, volumeAreas[v], *chf);
            if (!rcErodeWalkableArea(&context, tcfg.walkableRadius, *chf))
                throw Error("Navigation baking failed to build a tile's heightfield");
            std::unique_ptr<rcHeightfieldLayerSet, void (*)(rcHeightfieldLayerSet*)> layers(
                rcAllocHeightfieldLayerSet(), rcFreeHeightfieldLayerSet);
            // Splits floors that lie over one another into separate layers and strips the border,
            // so a layer is TileSize cells a side.
            if (!rcBuildHeightfieldLayers(&context, *chf, tcfg.borderSize, tcfg.walkableHeight, *layers))
                throw Error("Navigation baking failed to build a tile's layers");
            for (int i = 0; i < std::min(layers->nlayers, LayersPerTile); ++i) {
                const rcHeightfieldLayer& layer = layers->layers[i];
                dtTileCacheLayerHeader header{};
                header.magic = DT_TILECACHE_MAGIC;
                header.version = DT_TILECACHE_VERSION;
                header.tx = tx;
                header.ty = tz;
                header.tlayer = i;
                std::memcpy(header.bmin, layer.bmin, sizeof(header.bmin));
                std::memcpy(header.bmax, layer.bmax, sizeof(header.bmax));
                header.width = static_cast<unsigned char>(layer.width);
                header.height = static_cast<unsigned char>(layer.height);
                header.minx = static_cast<unsigned char>(layer.minx);
                header.maxx = static_cast<unsigned char>(layer.maxx);
                header.miny = static_cast<unsigned char>(layer.miny);
                header.maxy = static_cast<unsigned char>(layer.maxy);
                header.hmin = static_cast<unsigned short>(layer.hmin);
                header.hmax = static_cast<unsigned short>(layer.hmax);
                // The cache owns this buffer only once addTile succeeds with
                // DT_COMPRESSEDTILE_FREE_DATA; after a failure it must be freed here.
                unsigned char* bytes = nullptr;
                int size = 0;
                if (dtStatusFailed(dtBuildTileCacheLayer(&data->_helpers->Compressor, &header, layer.heights,
                                                         layer.areas, layer.cons, &bytes, &size)) ||
                    dtStatusFailed(
                        data->_tiles->addTile(bytes, size, DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
                    dtFree(bytes);
                    throw Error("Navigation baking failed to store a tile");
                }
            }
            data->_tiles->buildNavMeshTilesAt(tx, tz, data->_mesh);
        }
    return data;
}

// Lays out magic, version, settings, both bounds and the tile count, then a size and the bytes for
// each tile. Everything is copied as it lies in memory, so the reader must share the byte order
// and struct layout. Carved obstacles are not written.
std::vector<uint8_t> NavMeshData::ToBytes() const {
    std::vector<uint8_t> out;
    auto put = [&out](const void* p, size_t n) {
        auto* b = static_cast<const uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    put(&Magic, 4);
    put(&FormatVersion, 4);
    put(&_settings, sizeof(_settings));
    put(&_boundsMin, sizeof(_boundsMin));
    put(&_boundsMax, sizeof(_boundsMax));
    std::vector<const dtCompressedTile*> stored;
    // getTileCount gives the number of slots, not of tiles in use, so empty slots are passed over.
    // The list is gathered first because the count is written before the tiles.
    for (int i = 0; i < _tiles->getTileCount(); ++i)
        if (const dtCompressedTile* tile = _tiles->getTile(i); tile->header && tile->data)
            stored.push_back(tile);
    auto count = static_cast<uint32_t>(stored.size());
    put(&count, 4);
    for (const dtCompressedTile* tile : stored) {
        auto size = static_cast<uint32_t>(tile->dataSize);
        put(&size, 4);
        put(tile->data, size_t(size));
    }
    return out;
}

Ref<NavMeshData> NavMeshData::FromBytes(std::span<const uint8_t> bytes) {
    size_t at = 0;
    auto get = [&](void* p, size_t n) {
        // The read position never passes the end, so this subtraction cannot wrap, whereas at + n
        // could overflow for a huge n.
        if (bytes.size() - at < n)
            throw Error("Navigation mesh data is cut short");
        std::memcpy(p, bytes.data() + at, n);
        at += n;
    };
    uint32_t magic = 0, version = 0, count = 0;
    get(&magic, 4);
    get(&version, 4);
    if (magic != Magic)
        throw Error("Not navigation mesh data");
    if (version != FormatVersion)
        throw Error("Navigation mesh data of format " + std::to_string(version) + " is not supported");
    NavMeshBuildSettings settings;
    glm::vec3 bmin, bmax;
    get(&settings, sizeof(settings));
    get(&bmin, sizeof(bmin));
    get(&bmax, sizeof(bmax));
    auto data = New<NavMeshData>();
    data->Init(bmin, bmax, settings);
    get(&count, 4);
    if (count > unsigned(data->_tiles->getTileCount()))
        throw Error("Navigation mesh data holds more tiles than its bounds allow");
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t size = 0;
        get(&size, 4);
        if (size < sizeof(dtTileCacheLayerHeader) || bytes.size() - at < size)
            throw Error("Navigation mesh data is cut short");
        dtTileCacheLayerHeader header;
        std::memcpy(&header, bytes.data() + at, sizeof(header));
        size_t cells = size_t(header.width) * header.height;
        // Each cell takes three bytes, one each for height, area and connections, so a layer of 48
        // by 48 must hold 6912 bytes after the aligned header. The cache reads by the header's
        // width and height, and a mismatch would send it past the buffer.
        if (header.magic != DT_TILECACHE_MAGIC || header.version != DT_TILECACHE_VERSION || header.tx < 0 ||
            header.ty < 0 || header.tx >= data->_tilesX || header.ty >= data->_tilesZ ||
            size != size_t(dtAlign4(int(sizeof(header)))) + cells * 3 || header.maxx >= header.width ||
            header.maxy >= header.height)
            throw Error("Navigation mesh data has a damaged tile");
        auto* copy = static_cast<unsigned char*>(dtAlloc(size, DT_ALLOC_PERM));
        std::memcpy(copy, bytes.data() + at, size);
        at += size;
        if (dtStatusFailed(data->_tiles->addTile(copy, int(size), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            dtFree(copy);
            throw Error("Navigation mesh data has a repeated or damaged tile");
        }
    }
    if (at != bytes.size())
        throw Error("Navigation mesh data has bytes after its end");
    for (int tz = 0; tz < data->_tilesZ; ++tz)
        for (int tx = 0; tx < data->_tilesX; ++tx)
            data->_tiles->buildNavMeshTilesAt(tx, tz, data->_mesh);
    return data;
}

int NavMeshData::PolygonCount() const {
    int count = 0;
    // Through a pointer to const the public getTile is chosen; the overload for a mutable mesh is
    // private to Detour.
    const dtNavMesh* mesh = _mesh;
    for (int i = 0; i < mesh->getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh->getTile(i); tile && tile->header)
            count += tile->header->polyCount;
    return count;
}

// Queues a cylinder to be carved at the next UpdateTiles. Returns a handle for RemoveObstacle, or
// 0 when the cache refuses it, in which case _dirty is left as it was.
uint32_t NavMeshData::AddCylinder(glm::vec3 bottom, float radius, float height) {
    dtObstacleRef ref = 0;
    if (dtStatusFailed(_tiles->addObstacle(&bottom.x, radius, height, &ref)))
        return 0;
    _dirty = true;
    return ref;
}

uint32_t NavMeshData::AddBox(glm::vec3 center, glm::vec3 halfExtents, float yawRadians) {
    dtObstacleRef ref = 0;
    if (dtStatusFailed(_tiles->addBoxObstacle(&center.x, &halfExtents.x, yawRadians, &ref)))
        return 0;
    _dirty = true;
    return ref;
}

// A handle of 0, as a refused add returns, is skipped: Detour reports success for it, and _dirty
// would be set with nothing to rebuild.
void NavMeshData::RemoveObstacle(uint32_t handle) {
    if (handle && dtStatusSucceed(_tiles->removeObstacle(handle)))
        _dirty = true;
}

void NavMeshData::UpdateTiles() {
    if (!_dirty)
        return;
    // The cache rebuilds one tile a call and takes a limited queue of requests; carving is
    // finished within the step so that agents never walk a half-carved mesh.
    bool upToDate = false;
    // The bound ends the loop even if the cache never reports itself up to date.
    for (int i = 0; i < 4096 && !upToDate; ++i)
        if (dtStatusFailed(_tiles->update(0, _mesh, &upToDate)))
            break;
    _dirty = false;
    // A new number marks whatever was measured on the earlier tiles as stale; an agent's
    // remembered way to its goal, for one, is keyed by a mesh version.
    ++_version;
}

} // namespace Engine
