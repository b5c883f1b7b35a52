#include "activities/shop/LevelGenerator.h"

#include "activities/shop/HazardGenerator.h"
#include "activities/shop/LevelGeneratorGizmos.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/StoreLoading.h"
#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "world/cameras/Cinecamera.h"

#include "framework/engine/NavMeshMasks.h"
#include "framework/scene/Scope.h"

#include "engine/camera/CameraConfiner.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart {

LevelGenerator::LevelGenerator(StoreEssentialPieces essentials)
    : _essentials(std::move(essentials)),
      _hazardGenerator(std::make_unique<HazardGenerator>(std::vector<Engine::Ref<HazardPhysical>>{})) {}

LevelGenerator::~LevelGenerator() = default;

void LevelGenerator::SetHazardBlueprints(std::vector<Engine::Ref<HazardPhysical>> blueprints) {
    _hazardGenerator->FullReset();
    _hazardGenerator = std::make_unique<HazardGenerator>(std::move(blueprints));
}

HazardPhysical* LevelGenerator::GetRandomInactiveHazard() const {
    return _hazardGenerator->GetRandomInactiveHazard();
}

const std::vector<Engine::Ref<HazardPhysical>>& LevelGenerator::LevelHazards() const {
    return _hazardGenerator->LevelHazards();
}

void LevelGenerator::ConfineCamera(Cinecameras::Cinecamera& camera, glm::vec3 expansion) const {
    auto* grid = Grid();
    if (!grid)
        return;
    // A box of world coordinates needs no body, so nothing walking the store can bump into it;
    // it stands 100 high so the camera's height is never held.
    const glm::vec3 size = grid->AreaBounds().Size() + expansion;
    const glm::vec3 half(size.x * 0.5f, 50.0f, size.z * 0.5f);
    const glm::vec3 centre = OrvaneMartActivitySettings::CameraBoundsOffset;
    if (auto* confiner = camera.GetConfiner()) {
        confiner->SetBoundingVolume(nullptr);
        confiner->SetBox(centre - half, centre + half);
        confiner->ConfineMode = Engine::CameraConfiner::Mode::Confine3D;
    }
}

Tech::Flow::Routine LevelGenerator::LoadAll(Tech::Vexel::Scope& scope, std::string address) {
    _loader = Engine::New<StoreLoader>(scope);
    _loader->DependsOn(&scope);
    co_yield _loader->LoadAll(address);
    _resources = _loader->Resources;
}

void LevelGenerator::UseResources(Engine::Ref<LevelGenerationResources> resources) {
    _resources = std::move(resources);
}

void LevelGenerator::PostLoad(Engine::SceneObject* parent) {
    auto level = Engine::SceneObject::Create("OrvaneMartLevel", parent);
    auto& builder = level->AddComponent<Engine::NavMeshBuilder>();
    builder.SetCollectChildren(true);
    // Children and customers are small: an aisle one cell wide between shelves must still pass,
    // and a clearance of two of the mesh's cells (a third of a unit) would close it.
    builder.Settings().AgentRadius = ChildRadius;
    // The floor is the ground of the store's area; shelves, walls and fittings are not. Where
    // the ground has no layer of its own (no world is loaded) all of it is walkable.
    if (const int ground = Engine::Layers::NameToLayer("GROUND"); ground >= 0) {
        uint32_t mask = 1u << ground;
        builder.SetLayerArea(ground, Tech::Vexel::NavMeshMasks::AreaIndex);
        for (const char* name : {"Default", "IgnoreRaycast"})
            if (const int layer = Engine::Layers::NameToLayer(name); layer >= 0) {
                mask |= 1u << layer;
                builder.SetLayerArea(layer, 1);
            }
        builder.SetLayerMask(mask);
    }
    level->AddComponent<LevelGeneratorGizmos>();
    auto origin = Engine::SceneObject::Create("GridOrigin", level.Get());
    _level = Engine::Weak<Engine::SceneObject>(level.Get());
    _origin = Engine::Weak<Engine::SceneObject>(origin.Get());
    _navMeshBuilder = Engine::Weak<Engine::NavMeshBuilder>(&builder);
}

void LevelGenerator::FullReset() {
    Engine::SceneObject& origin = *_origin.Get();
    std::vector<Engine::Ref<Engine::SceneObject>> children(origin.Children().begin(),
                                                           origin.Children().end());
    for (auto& child : children)
        Engine::SceneObject::DestroyImmediate(*child);
    origin.GetTransform().SetPosition(glm::vec3(0));
}

void LevelGenerator::Generate() {
    if (!_resources || !Engine::Exists(_origin))
        return;
    FullReset();
    _hazardGenerator->FullReset();
    auto [columns, rows] = LevelGeneration::DrawGridSize(*_resources);
    _layout = LevelGeneration::Generate(*_origin.Get(), columns, rows, *_resources, _essentials);
    if (auto* gizmos = _level->GetComponent<LevelGeneratorGizmos>())
        gizmos->SetGrid(_layout.Grid);
    _hazardGenerator->Place(_layout.Hazards);
    RefreshNavMesh();
    OnHazardsGenerated.Raise(_hazardGenerator->LevelHazards());
}

void LevelGenerator::RefreshNavMesh() {
    auto* builder = _navMeshBuilder.Get();
    if (!builder || !_layout.Grid)
        return;
    builder->SetSize(LevelGeneration::NavigationBoxSize(*_layout.Grid));
    builder->BuildNavMesh();
}

} // namespace Client::Activities::OrvaneMart
