#pragma once

#include "activities/shop/levelgen/LevelLayout.h"

#include "framework/flow/Routine.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>
#include <utility>

namespace Engine {
class NavMeshBuilder;
class SceneObject;
} // namespace Engine

namespace Tech::Vexel {
class Scope;
}

namespace Client::Cinecameras {
class Cinecamera;
}

namespace Client::Activities::OrvaneMart {

class HazardGenerator;
class HazardPhysical;
class LevelGenerationResources;
class StoreLoader;

/// Builds the store for one play: loads the generation resources and a tileset while the
/// shop loads, then on every `Generate` clears the previous store, lays a new one on a grid of
/// random size under the level object's grid origin and bakes the walkable mesh over it before
/// returning.
class LevelGenerator : public Engine::Object {
public:
    /// The radius the walkable mesh keeps clear of shelves and walls.
    static constexpr float ChildRadius = 0.15f;

    explicit LevelGenerator(StoreEssentialPieces essentials);
    ~LevelGenerator() override;

    /// Loads the resources into the scope; `ReadyToGenerate` once it ends.
    Tech::Flow::Routine LoadAll(Tech::Vexel::Scope& scope, std::string address);
    /// The store shell's pieces, once the shell stands; the next generation moves them.
    void SetEssentials(StoreEssentialPieces essentials) { _essentials = std::move(essentials); }
    /// Takes resources loaded already (the authors' path).
    void UseResources(Engine::Ref<LevelGenerationResources> resources);
    bool ReadyToGenerate() const noexcept { return _resources != nullptr; }

    /// The hazards' masters; each new store gets clones of them on its hazard spots.
    void SetHazardBlueprints(std::vector<Engine::Ref<HazardPhysical>> blueprints);
    /// A placed hazard neither active nor picked, at random; none without one.
    HazardPhysical* GetRandomInactiveHazard() const;
    const std::vector<Engine::Ref<HazardPhysical>>& LevelHazards() const;

    /// Makes the level object (the grid origin and the walkable mesh's builder) under `parent`,
    /// or as a root of the active scene.
    void PostLoad(Engine::SceneObject* parent);
    /// Builds a new store; nothing before the resources have loaded or the level object exists.
    void Generate();

    /// Keeps the camera inside a tall box over the built store: the store's size grown by the
    /// expansion, at the shop's bounds offset. Nothing before a store is built.
    void ConfineCamera(Cinecameras::Cinecamera& camera, glm::vec3 expansion) const;

    const LevelLayout& Layout() const noexcept { return _layout; }
    GridArea* Grid() const { return _layout.Grid.Get(); }
    Engine::SceneObject* LevelObject() const { return _level.Get(); }
    Engine::SceneObject* GridOrigin() const { return _origin.Get(); }
    const Engine::Ref<LevelGenerationResources>& Resources() const noexcept { return _resources; }
    /// Raised once a generation has placed its hazards.
    Engine::Event<const std::vector<Engine::Ref<HazardPhysical>>&> OnHazardsGenerated;

private:
    void FullReset();
    void RefreshNavMesh();

    StoreEssentialPieces _essentials;
    Engine::Ref<LevelGenerationResources> _resources;
    Engine::Ref<StoreLoader> _loader;
    std::unique_ptr<HazardGenerator> _hazardGenerator;
    Engine::Weak<Engine::SceneObject> _level;
    Engine::Weak<Engine::SceneObject> _origin;
    Engine::Weak<Engine::NavMeshBuilder> _navMeshBuilder;
    LevelLayout _layout;
};

} // namespace Client::Activities::OrvaneMart
