#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <string_view>

namespace Client::Activities::OrvaneMart {

class PlayTimer;

/// The values that follow the shift's progress: how often a customer walks in and how fast a
/// waiting customer's need for attention grows, each between two bounds along a curve over the
/// elapsed share of the play time (0 before the timer starts).
class OrvaneMartSettings : public Engine::Object {
public:
    static constexpr std::string_view Address =
        "assets/internalassets/activities/orvanemart/orvanemartsettings.json";

    float SecondsBetweenCustomerSpawnsMin = 15;
    float SecondsBetweenCustomerSpawnsMax = 6;
    Engine::AnimationCurve CustomerSpawnCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float CustomerAttentionIncreasePerSecondMin = 0.1f;
    float CustomerAttentionIncreasePerSecondMax = 0.3f;
    Engine::AnimationCurve CustomerAttentionIncreaseCurve = Engine::AnimationCurve::Linear(0, 0, 1, 1);
    float AngrinessToBeginShowingExclamationMark = 0.66f;

    void SetPlayTimer(const Engine::Ref<PlayTimer>& timer);
    float CurrentPercentageOfPlayTime() const;
    float CurrentSecondsBetweenCustomerSpawns() const;
    float CurrentCustomerAttentionIncreasePerSecond() const;

    /// Keys left out keep the values above; curves are lists of [time, value] keys, straight
    /// between them. Unknown keys fail.
    static Engine::Ref<OrvaneMartSettings> FromJson(const nlohmann::json& json);

private:
    Engine::Weak<PlayTimer> _currentPlayTimer;
};

} // namespace Client::Activities::OrvaneMart
