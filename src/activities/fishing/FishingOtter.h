#pragma once

#include "activities/ActivityBeat.h"

#include <glm/vec3.hpp>

namespace Client::Physicals {
class Otter;
}

namespace Client::Activities::Fishing {

class FishManager;
class FishingActivity;

/// The otter by the fishing hole: it pops up when the rod is set up, cheers a right fish, turns
/// to point at a special fish while one swims, eats the special fish the child hooks, and at the
/// end celebrates and dives away.
class FishingOtter : public ActivityBeat {
public:
    static constexpr float AnimationCrossfade = 0.1f;

    FishingOtter(FishingActivity& activity, FishManager& fishManager);

    const Engine::Ref<Physicals::Otter>& Actor() const noexcept { return _actor; }
    void Enter();
    void Clap();
    void Eat();
    void Animate(std::string_view animation, float crossfade = AnimationCrossfade);
    /// Turns to look at the point 5 units in front of the hole from where it sits.
    void SetDefaultRotation();
    Tech::Flow::Routine CelebratesAndDivesAway();
    /// Every 100 ms: follows the first special fish in sight with its eyes and finger.
    void ScoutingForSpecialFish();
    glm::vec3 MouthPosition() const;
    bool DidPointAtFish() const noexcept { return _didPointAtFish; }
    /// The state the otter's animator plays now, for the busy check.
    bool IsPlaying(std::string_view state) const;

private:
    Engine::Weak<FishingActivity> _activity;
    Engine::Ref<Physicals::Otter> _actor;
    Engine::Weak<FishManager> _fishManager;
    bool _didPointAtFish = false;
};

} // namespace Client::Activities::Fishing
