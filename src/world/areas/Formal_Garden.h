#pragma once

#include "world/areas/Area.h"

#include <functional>

namespace Client::Areas {

/// The formal garden, where the art class is played. It keeps the class's paint chest, which
/// outlives every run of the class, and stands it at its place once the garden has loaded.
class Formal_Garden : public Area {
public:
    AreaNames AreaName() const override { return AreaNames::Formal_Garden; }
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> DefaultCamera() const override;
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> ActivityLauncherGroup() const override;

    /// The butterflies' object of the loaded scenes, found after loading; none when absent.
    Engine::Weak<Engine::SceneObject> ButterfliesContainerGO;
    /// The art chest, made with the garden and loaded with it; none without a maker.
    const Engine::Ref<Tech::Vexel::Physical>& ArtChest() const noexcept { return _artChest; }

    /// Makes the garden's art chest in the garden; supplied by the props of the world.
    using ArtChestFactory = std::function<Engine::Ref<Tech::Vexel::Physical>(Tech::Vexel::Scope&)>;
    static ArtChestFactory& MakeArtChest();

protected:
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    Engine::Ref<Tech::Vexel::Physical> _artChest;
};

} // namespace Client::Areas
