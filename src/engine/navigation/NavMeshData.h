#pragma once

#include "engine/core/Ref.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class dtNavMesh;
class dtTileCache;

namespace Engine {

/// The agent and the resolution a mesh is baked for.
struct NavMeshBuildSettings {
    float AgentRadius = 0.5f;
    float AgentHeight = 2.0f;
    /// The highest step an agent walks up.
    float AgentClimb = 0.4f;
    /// The steepest slope that still counts as ground, in degrees.
    float AgentSlope = 45.0f;
    /// Horizontal voxel size; a third of the agent radius keeps narrow gaps open.
    float CellSize = 1.0f / 6.0f;
    float CellHeight = 0.1f;
    /// Tile edge in cells; carving rebuilds whole tiles, so smaller tiles carve faster.
    int TileSize = 48;
};

/// Triangles in world space, each with its area index, to bake from, and volumes that give the
/// ground inside them an area of their own.
struct NavMeshSources {
    /// An upright prism: a convex outline in the ground plane (world x and z) between two
    /// heights. Ground whose top lies between them takes the volume's area.
    struct Volume {
        std::vector<glm::vec2> Outline;
        float MinY = 0;
        float MaxY = 0;
        int Area = 0;
    };

    std::vector<glm::vec3> Vertices;
    std::vector<uint32_t> Indices;
    std::vector<uint8_t> Areas;
    std::vector<Volume> Volumes;

    void AddTriangle(glm::vec3 a, glm::vec3 b, glm::vec3 c, int area);
};

/// A baked navigation mesh: the walkable ground cut into tiles that carving obstacles can
/// rebuild. Baked at run time from sources, or read back from the bytes ToBytes wrote (the
/// content build stores them as an asset).
class NavMeshData : public Object {
public:
    NavMeshData();
    ~NavMeshData() override;

    /// Bakes the sources inside the box [boundsMin, boundsMax]. Throws InvalidArgumentError for
    /// an empty box, bad settings or a volume with fewer than three corners or a bad area.
    static Ref<NavMeshData> Build(const NavMeshSources& sources, glm::vec3 boundsMin, glm::vec3 boundsMax,
                                  const NavMeshBuildSettings& settings = {});
    /// Reads baked bytes; throws Error with the reason for data that is not a whole mesh.
    static Ref<NavMeshData> FromBytes(std::span<const uint8_t> bytes);
    std::vector<uint8_t> ToBytes() const;

    const NavMeshBuildSettings& Settings() const noexcept { return _settings; }
    glm::vec3 BoundsMin() const noexcept { return _boundsMin; }
    glm::vec3 BoundsMax() const noexcept { return _boundsMax; }
    /// The number of walkable polygons.
    int PolygonCount() const;
    /// Rises whenever carving changed the polygons, so that stored paths can tell they are stale.
    uint64_t Version() const noexcept { return _version; }

    dtNavMesh* Mesh() const noexcept { return _mesh; }
    dtTileCache* Tiles() const noexcept { return _tiles; }
    /// Carving shapes; they take effect at the next UpdateTiles. 0 when the cache is full.
    uint32_t AddCylinder(glm::vec3 bottom, float radius, float height);
    uint32_t AddBox(glm::vec3 center, glm::vec3 halfExtents, float yawRadians);
    void RemoveObstacle(uint32_t handle);
    /// Rebuilds the tiles that obstacles changed.
    void UpdateTiles();

private:
    struct Helpers;
    void Init(glm::vec3 boundsMin, glm::vec3 boundsMax, const NavMeshBuildSettings& settings);

    NavMeshBuildSettings _settings;
    glm::vec3 _boundsMin{0.0f}, _boundsMax{0.0f};
    int _tilesX = 0, _tilesZ = 0;
    dtNavMesh* _mesh = nullptr;
    dtTileCache* _tiles = nullptr;
    std::unique_ptr<Helpers> _helpers;
    uint64_t _version = 1;
    bool _dirty = false;
};

} // namespace Engine
