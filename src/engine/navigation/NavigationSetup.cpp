#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/platform/Application.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

namespace Engine {

void NavMesh::RegisterComponentKinds() {
    ComponentTypes::Register<NavMeshAgent>("NavMeshAgent");
    ComponentTypes::Register<NavMeshObstacle>("NavMeshObstacle");
    ComponentTypes::Register<NavMeshBuilder>("NavMeshBuilder");
}

void NavMesh::AttachToFrameLoop() {
    static bool attached = false;
    if (attached)
        return;
    attached = true;
    Application::Updated().Add([] { NavMesh::Step(Time::DeltaTime()); });
}

} // namespace Engine
