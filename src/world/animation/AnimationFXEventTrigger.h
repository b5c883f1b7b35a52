#pragma once

#include "world/animation/AnimationEventRecognizer.h"

#include "audio/FMODEventDict.h"

#include "framework/assets/AssetKey.h"
#include "framework/scene/Physical.h"

#include <functional>
#include <optional>
#include <string>

namespace Client::Physicals {

/// Spawns the effect that the object's table gives an animation event of the clip playing when
/// it fires: sparks from a hammer, a spell's flash. A one-off entry fires once a run of its
/// clip: its effect lasts while the clip plays, and the entry fires again once it is gone.
class AnimationFXEventTrigger : public AnimationEventRecognizer {
public:
    /// How effects are loaded and made. The world's actors install the real ones; with none
    /// installed the events spawn nothing.
    struct EffectSource {
        /// Whether the scope's assets already hold the effect's template.
        std::function<bool(Tech::Vexel::Scope&, const Tech::Vexel::Assets::AssetKey&)> Loaded;
        /// Starts loading the template into the scope; the transient ends when it has loaded.
        std::function<Engine::Ref<Tech::Flow::Transient>(Tech::Vexel::Scope&,
                                                         const Tech::Vexel::Assets::AssetKey&)>
            Load;
        /// A running copy at the object's placement that goes once its particles have died out.
        std::function<Engine::Ref<Tech::Vexel::Physical>(
            Tech::Vexel::Scope&, const Tech::Vexel::Assets::AssetKey&, const Engine::SceneObject&)>
            Spawn;
    };
    static inline EffectSource Effects;

    AnimationFXEventTrigger(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneNode,
                            const FMOD::FXEventDict& dict);

    void TriggerFXEvent(const std::string& referenceKey);
    /// The last effect spawned, while it lasts.
    Tech::Vexel::Physical* RecentEffect() const { return _recentEffect.Get(); }

protected:
    void OnConstructed() override;
    void OnActiveChanged(bool active) override;

private:
    Tech::Flow::Routine SpawnWhenLoaded(std::string clip, std::string combined,
                                        FMOD::FXEventDict::Data entry);
    void SpawnEffect(const std::string& clip, const std::string& combined,
                     const FMOD::FXEventDict::Data& entry);

    FMOD::FXEventDict::Table _fxEventDict;
    std::optional<std::string> _fxEventDidTriggerKey;
    Engine::Weak<Tech::Vexel::Physical> _recentEffect;
};

} // namespace Client::Physicals
