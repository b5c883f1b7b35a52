#include "activities/fishing/FishingControl.h"

#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishingActivity.h"

#include "framework/general/Rand.h"

#include "engine/input/Input.h"

namespace Client::Activities::Fishing {

FishingControl::FishingControl(FishingActivity& activity) : ActivityBeat(activity), _activity(&activity) {}

Tech::Flow::Routine FishingControl::InitialiseRodAndBaitController() {
    // The child sits down on the jetty with the rod before the first cast.
    co_yield 0.5f;
    DidIntialiseRodAndBaitController = true;
}

Tech::Flow::Routine FishingControl::Finish() {
    HaveControl = false;
    co_yield 0.5f;
}

bool FishingControl::FishHooks(FishBase& fish) {
    if (!HaveControl || !fish.IsTapable() || fish.IsOnBait)
        return false;
    fish.IsOnBait = true;
    fish.Perfect = Tech::General::Rand::NextBool();
    FishCaught = &fish;
    FishHooked.Raise(fish);
    fish.IsOnBait = false;
    return true;
}

void FishingControl::HandleInput() {
    if (!HaveControl || !Engine::Input::GetMouseButtonDown(0))
        return;
    auto activity = _activity.Lock();
    if (!activity)
        return;
    if (auto* fish = dynamic_cast<FishBase*>(activity->PhysicalUnderPointer().Get()))
        FishHooks(*fish);
}

} // namespace Client::Activities::Fishing
