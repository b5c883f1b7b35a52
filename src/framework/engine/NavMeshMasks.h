#pragma once

namespace Tech::Vexel {

/// The masks of the project's named navigation areas, for path queries and agents. The ground
/// of the hub is "World" and its paths "World_Path"; the ground of every other area is "Area".
/// Each mask is read from the navigation system's names, so it follows the table that
/// `DefineAreas` sets; a name the system does not know gives the mask of bit 31 alone, which
/// matches no ground.
class NavMeshMasks {
public:
    static constexpr int AllAreas = -1;
    static constexpr int AreaIndex = 3;
    static constexpr int WorldIndex = 4;
    static constexpr int WorldPathIndex = 5;

    static int Area();
    static int World();
    static int WorldPath();
    /// The bit of a named area: 1 shifted left by its index modulo 32.
    static int MaskOf(const char* areaName);
    /// Names the project's areas in the navigation system, beside the engine's own three.
    static void DefineAreas();
};

} // namespace Tech::Vexel
