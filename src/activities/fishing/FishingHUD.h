#pragma once

#include "layouts/FishingAndFireworks.h"

#include "framework/scene/Physical.h"

namespace Client::Activities::Fishing::UIs {

/// The score at the top of the screen: one fish icon for each pelican fed at the first try.
class FishingHUD : public Tech::Vexel::CloneableWrapper<FishingHUD, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    int32_t Score() const noexcept { return static_cast<int32_t>(_fishIcons.size()); }
    /// Shows exactly that many icons; a negative score changes nothing.
    void SetScore(int32_t score);

protected:
    void PostInstantiate() override;

private:
    std::optional<Client::Layouts::Activities::Fishing::UIs::FishingHUD::FishingHUDLayout> _layout;
    Engine::Weak<Engine::SceneObject> _fishIconMaster;
    std::vector<Engine::Weak<Engine::SceneObject>> _fishIcons;
};

} // namespace Client::Activities::Fishing::UIs
