/*
 * Connects navigation to the rest of the engine: component names and the baked-mesh file type are
 * registered for loading, and the crowd step is hooked to the frame loop.
 */
#include "engine/assets/AssetStore.h"
#include "engine/core/FrameParts.h"
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshAreaVolume.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/platform/Application.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

namespace Engine {

void NavMesh::RegisterComponentKinds() {
    ComponentTypes::Register<NavMeshAgent>("NavMeshAgent");
    ComponentTypes::Register<NavMeshObstacle>("NavMeshObstacle");
    ComponentTypes::Register<NavMeshBuilder>("NavMeshBuilder");
    ComponentTypes::Register<NavMeshAreaVolume>("NavMeshAreaVolume");
    // Meshes baked by the content build, read by a builder's "data" address.
    AssetStore::RegisterKind(".navmesh", [](std::string bytes, const std::string&) -> Ref<Object> {
        // The span only borrows `bytes`, which lives until this handler returns, so the view is
        // valid for the whole FromBytes call.
        return NavMeshData::FromBytes(
            std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    });
}

void NavMesh::AttachToFrameLoop() {
    static bool attached = false;
    // Without this guard a second call would add a second handler, and the crowds would step twice
    // per frame.
    if (attached)
        return;
    attached = true;
    // The delta time is read inside the handler, so each frame steps by its own length.
    Application::Updated().Add([] { FrameParts::Time("Crowd", [] { NavMesh::Step(Time::DeltaTime()); }); });
    // A restart clears the loop's handlers; attaching again must then work again.
    StaticReset::Register("navigation.loop", [] { attached = false; });
}

} // namespace Engine
