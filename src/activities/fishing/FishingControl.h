#pragma once

#include "activities/ActivityBeat.h"

#include "engine/core/Event.h"

namespace Client::Activities::Fishing {

class FishBase;
class FishingActivity;

/// The child's tackle: while the child has control, a tap on a tappable fish casts the line at
/// it and hooks it, and the control reports the hooked fish through FishHooked.
class FishingControl : public ActivityBeat {
public:
    explicit FishingControl(FishingActivity& activity);

    Engine::Event<FishBase&> FishHooked;
    /// Whether taps cast the line.
    bool HaveControl = false;
    bool DidIntialiseRodAndBaitController = false;
    /// The fish hooked last.
    Engine::Weak<FishBase> FishCaught;

    Tech::Flow::Routine InitialiseRodAndBaitController();
    Tech::Flow::Routine Finish();
    /// Takes the control away.
    void Abort() { HaveControl = false; }
    /// Hooks the fish when the child may cast and the fish may be tapped; true when hooked.
    bool FishHooks(FishBase& fish);
    void HandleInput() override;

private:
    Engine::Weak<FishingActivity> _activity;
};

} // namespace Client::Activities::Fishing
