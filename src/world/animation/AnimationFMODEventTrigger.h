#pragma once

#include "world/animation/AnimationEventRecognizer.h"

#include "audio/FMODEvent.h"
#include "audio/FMODEventDict.h"

#include <map>
#include <optional>
#include <string>

namespace Client::Physicals {

/// Plays the sound that the object's table gives an animation event of the clip playing when
/// it fires, so the same event can sound different in different clips. A one-off entry does
/// not repeat while it is still the last thing served.
class AnimationFMODEventTrigger : public AnimationEventRecognizer {
public:
    static constexpr const char* TeachingCultureName = "TeachingCulture";

    AnimationFMODEventTrigger(Tech::Vexel::Scope& scope, Engine::SceneObject& sceneNode,
                              const FMOD::FMODEventDict& dict);

    /// Clip name followed by the event's key, to the sound made for it.
    std::map<std::string, Engine::Ref<Tech::FMOD::FMODEvent>> FMODEvents;

    void TriggerFMODEvent(const std::string& referenceKey);

protected:
    void OnConstructed() override;
    void OnActiveChanged(bool active) override;

private:
    FMOD::FMODEventDict::Table _fmodEventDict;
    std::optional<std::string> _fmodEventDidPlayKey;
    Engine::Ref<Tech::Flow::Transient> _stopEventAfterAnimationChanged;
};

} // namespace Client::Physicals
