/*
 * Shows the score as fish icons cloned from one hidden master; the number of icons is itself the
 * score. PostInstantiate has to run before SetScore can show anything, because it finds the
 * master.
 */
#include "activities/fishing/FishingHUD.h"

#include "assets/Activities.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities::Fishing::UIs {

std::optional<Tech::Vexel::Assets::AssetKey> FishingHUD::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Fishing_::UIs::FishingHUD);
}

void FishingHUD::PostInstantiate() {
    _layout.emplace(SceneNode());
    _fishIconMaster = _layout->FishIcon;
    if (auto* master = _fishIconMaster.Get())
        master->SetActive(false);
    SetScore(0);
}

void FishingHUD::SetScore(int32_t score) {
    auto* master = _fishIconMaster.Get();
    if (!master)
        return;
    while (static_cast<int32_t>(_fishIcons.size()) < score) {
        auto icon = Engine::SceneObject::Instantiate(*master, master->Parent());
        icon->SetName("FishIcon" + std::to_string(_fishIcons.size() + 1));
        // The clone comes from a master that was switched off, so it has to be switched on.
        icon->SetActive(true);
        Engine::TweenOptions pop;
        pop.Time = 0.4f;
        Engine::Tweener::ScaleFrom(*icon, glm::vec3(0.1f), pop);
        _fishIcons.emplace_back(icon.Get());
    }
    // Without this return a score of -1 would keep the loop below running at zero icons, since 0 >
    // -1, and call back() on an empty vector.
    if (score < 0)
        return;
    while (static_cast<int32_t>(_fishIcons.size()) > score) {
        if (auto* icon = _fishIcons.back().Get())
            Engine::SceneObject::Destroy(*icon);
        _fishIcons.pop_back();
    }
}

} // namespace Client::Activities::Fishing::UIs
