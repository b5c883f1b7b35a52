#pragma once

// Internal to the navigation library: the active meshes, their queries and crowds.

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"

#include <glm/geometric.hpp>

#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;

/// One active mesh with its query and the crowd of the agents standing on it.
struct NavMeshInstance {
    Ref<NavMeshData> Data;
    dtNavMeshQuery* Query = nullptr;
    dtCrowd* Crowd = nullptr;
    /// How many active components supply this mesh.
    int Users = 0;
    ~NavMeshInstance();
};

class NavWorld {
public:
    using Instance = NavMeshInstance;
    struct Nearest {
        Instance* Mesh = nullptr;
        dtPolyRef Polygon = 0;
        glm::vec3 Point{0.0f};
    };

    static NavWorld& Get();
    static constexpr int MaxAgentsPerMesh = 1024;

    void AddMesh(NavMeshData& data);
    void RemoveMesh(NavMeshData& data);
    Instance* Find(const NavMeshData* data);
    const std::vector<std::unique_ptr<Instance>>& Meshes() const { return _meshes; }

    static void MakeFilter(int areaMask, dtQueryFilter& filter);
    /// The polygon nearest `position` within `maxDistance` over all meshes.
    Nearest FindNearest(glm::vec3 position, float maxDistance, const dtQueryFilter& filter,
                        const Instance* only = nullptr);
    /// Whether the ground point found for a target lies off to its side (the target is off the
    /// ground), which makes a path to it partial.
    static bool Beside(glm::vec3 found, glm::vec3 target, const NavMeshData& data);
    /// Fills a path from a point already on `mesh`.
    bool FindPath(Instance& mesh, dtPolyRef start, glm::vec3 from, glm::vec3 target,
                  const dtQueryFilter& filter, NavMeshPath& path);

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);

    void Step(float deltaSeconds);
    /// Steps taken since the world was last reset.
    uint64_t Steps() const noexcept { return _steps; }
    void Reset();

private:
    std::vector<std::unique_ptr<Instance>> _meshes;
    std::vector<Weak<NavMeshAgent>> _agents;
    std::vector<Weak<NavMeshObstacle>> _obstacles;
    uint64_t _steps = 0;
};

inline glm::vec3 ToVec(const float* p) { return {p[0], p[1], p[2]}; }

} // namespace Engine
