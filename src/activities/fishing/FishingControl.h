#pragma once

#include "activities/ActivityBeat.h"

#include "engine/core/Event.h"

#include <glm/vec3.hpp>

namespace Engine {
class Collider;
}

namespace Client::Activities::Fishing {

class Bait;
class FishBase;
class FishRodString;
class FishingActivity;
class Rod;

/// The child's tackle: the rod in the child's hands, the float on the water and the line
/// between them. It passes taps to the float, hooks the fish the float was sent after when it
/// reaches it, and reports the hooked fish through FishHooked.
class FishingControl : public ActivityBeat {
public:
    explicit FishingControl(FishingActivity& activity);

    bool DidIntialiseRodAndBaitController = false;
    /// The fish being hooked, within one hook.
    Engine::Weak<FishBase> FishOnBait;
    /// The fish hooked last, until the float's trail of that hook has gone.
    Engine::Weak<FishBase> FishCaught;
    Engine::Event<FishBase&> FishHooked;

    Tech::Flow::Routine InitialiseRodAndBaitController();
    Tech::Flow::Routine Finish();
    /// Takes the float away from the child.
    void Abort();
    void HandleInput() override;
    glm::vec3 RodStringAnchorPoint() const;
    const Engine::Ref<Bait>& GetBait() const noexcept { return _bait; }
    const Engine::Ref<Rod>& GetRod() const noexcept { return _rod; }
    const Engine::Ref<FishRodString>& GetString() const noexcept { return _string; }
    /// Whether the child may send the float after a fish.
    bool HaveControl() const;
    void SetHaveControl(bool haveControl);

    void FishHooks(FishBase* fish);
    void FishLoses(FishBase* fish);
    void OnFishEntersBait(Engine::Collider& collider);
    void OnFishExitsBait(Engine::Collider& collider);
    /// The fish is the one the float is heading for, and nothing is on the float yet.
    bool FishAndBaitAreValid(const FishBase* fish) const;
    void SetStringAndBaitVisible(bool visible);

private:
    void RenderString();

    Engine::Weak<FishingActivity> _activity;
    Engine::Ref<Rod> _rod;
    Engine::Ref<Bait> _bait;
    Engine::Ref<FishRodString> _string;
};

} // namespace Client::Activities::Fishing
