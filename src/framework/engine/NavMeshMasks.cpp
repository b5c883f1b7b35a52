/*
 * Turns area names into bit masks by asking the navigation system for each name's index, so the
 * project's names have to be set through `DefineAreas` first.
 */
#include "framework/engine/NavMeshMasks.h"

#include "engine/navigation/NavMesh.h"

namespace Tech::Vexel {

int NavMeshMasks::MaskOf(const char* areaName) {
    int index = Engine::NavMesh::GetAreaFromName(areaName);
    // Index 4 gives 16; an index of -1 wraps as unsigned to bit 31.
    return static_cast<int>(1u << (static_cast<unsigned>(index) % 32u));
}

int NavMeshMasks::Area() { return MaskOf("Area"); }

int NavMeshMasks::World() { return MaskOf("World"); }

int NavMeshMasks::WorldPath() { return MaskOf("World_Path"); }

void NavMeshMasks::DefineAreas() {
    Engine::NavMesh::DefineArea(AreaIndex, "Area");
    Engine::NavMesh::DefineArea(WorldIndex, "World");
    Engine::NavMesh::DefineArea(WorldPathIndex, "World_Path");
}

} // namespace Tech::Vexel
