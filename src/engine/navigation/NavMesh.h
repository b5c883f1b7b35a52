#pragma once

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class NavMeshData;

enum class NavMeshPathStatus { Complete, Partial, Invalid };

/// A path over the walkable ground: the corners to walk through, from the start to the end.
/// A partial path ends at the reachable point nearest the target.
class NavMeshPath : public Object {
public:
    NavMeshPathStatus Status() const noexcept { return _status; }
    const std::vector<glm::vec3>& Corners() const noexcept { return _corners; }
    void ClearCorners();

private:
    friend class NavWorld;
    friend class NavMeshAgent;
    NavMeshPathStatus _status = NavMeshPathStatus::Invalid;
    std::vector<glm::vec3> _corners;
    /// The polygons the path crosses, valid while the mesh it was found on is unchanged.
    std::vector<uint32_t> _polygons;
    Weak<NavMeshData> _mesh;
    uint64_t _meshVersion = 0;
};

struct NavMeshHit {
    glm::vec3 Position{0.0f};
    glm::vec3 Normal{0.0f};
    float Distance = 0;
    /// The area index of the polygon hit.
    int Area = 0;
    bool Hit = false;
};

/// Queries over the walkable ground of every active navigation mesh, and the named areas.
///
/// Areas are indices 0 to 15 with a name and a traversal cost; a mask selects areas by bit
/// (bit i for area i). Area 0 "Walkable" is the default ground, area 1 "Not Walkable" marks
/// geometry that blocks but is never walked, area 2 "Jump" costs 2.
class NavMesh {
public:
    static constexpr int AllAreas = -1;
    static constexpr int MaxAreas = 16;
    static constexpr int WalkableArea = 0;
    static constexpr int NotWalkableArea = 1;

    /// Names an area and sets its cost; an index outside 0 to 15 or a cost below 1 is refused.
    static void DefineArea(int index, std::string name, float cost = 1.0f);
    /// The index of a named area, or -1.
    static int GetAreaFromName(std::string_view name);
    static std::string AreaName(int index);
    static float GetAreaCost(int index);
    static void SetAreaCost(int index, float cost);

    /// The point of the walkable ground nearest `position` within `maxDistance` on areas of
    /// `areaMask`; Hit false when there is none.
    static bool SamplePosition(glm::vec3 position, NavMeshHit& hit, float maxDistance, int areaMask);
    /// A path from `source` (which must lie on the ground) toward `target`. A target off the
    /// ground or out of reach gives a partial path; a source off the ground an invalid one.
    /// True unless the path is invalid.
    static bool CalculatePath(glm::vec3 source, glm::vec3 target, int areaMask, NavMeshPath& path);
    /// Traces a line along the ground from `source` toward `target`; true when an edge of the
    /// walkable ground stops it, with the stopping point in `hit`.
    static bool Raycast(glm::vec3 source, glm::vec3 target, NavMeshHit& hit, int areaMask);

    /// Registers the component kinds for documents and the baked-mesh asset kind (".navmesh").
    static void RegisterComponentKinds();
    /// Steps obstacles and agents once a frame from the frame loop.
    static void AttachToFrameLoop();
    /// One step of carving and walking; the frame loop calls it.
    static void Step(float deltaSeconds);
    /// Forgets meshes, agents and area names; for restarts and tests.
    static void Reset();
};

} // namespace Engine
