/*
 * Turns the activity's events into a queue of monkey scenes. The constructor offers the opening
 * scenes once, then the end of each round and each special mushroom may add another, and both of
 * those handlers finish by calling NextSequence. The activity is held weakly, so each handler
 * checks that it is still there.
 */
#include "activities/mushroom/MushroomTutorial.h"

#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomTutorials.h"
#include "activities/mushroom/PresentOptions.h"

namespace Client::Activities::MushroomCollector {

using namespace Tutorials;

MushroomTutorial::MushroomTutorial(MushroomActivity& activity) : _activity(&activity) {
    SpotSizeScaleDistance = 13;
    activity.CorrectBedIdentified.Add(this, [this](glm::vec3 at) { SpotSizeScalePosition = at; });
    // The order of these three counts. With the introduction queued, the offer follows it only if
    // the struggling flag is set, and the listen-carefully scene is refused, since it needs an
    // empty queue.
    MonkeyIntroducesMushroomListenUnderstandWord::TryAdd(*this, activity);
    MonkeyOffersMushroomTutorial::TryAdd(*this, activity);
    MonkeySaysListenCarefully::TryAdd(*this, activity);
    activity.SpecialMushroomSpawned.Add(this, [this](MushroomKind kind) { SpecialMushroomSpawned(kind); });
    activity.RoundEnded.Add(this, [this](int32_t round) { RoundEnded(round); });
}

void MushroomTutorial::SpecialMushroomSpawned(MushroomKind kind) {
    auto activity = _activity.Lock();
    if (!activity || activity->IsDeleted())
        return;
    MonkeyIntroducesSpecialMushroom::TryAdd(*this, *activity, kind);
    // A child who answered right is not told to listen carefully now: the power-up comes first.
    if (RunningSequence<MonkeySaysListenCarefully>() && activity->Presenter() &&
        activity->Presenter()->Correct)
        if (auto* listening = dynamic_cast<MonkeySaysListenCarefully*>(SequenceCurrent.Get());
            listening && !listening->HasBegun)
            KillSequence();
    NextSequence();
}

void MushroomTutorial::RoundEnded(int32_t) {
    auto activity = _activity.Lock();
    if (!activity || activity->IsDeleted())
        return;
    // TryAdd refuses while anything is queued, so round after round does not pile up copies.
    MonkeySaysListenCarefully::TryAdd(*this, *activity);
    NextSequence();
}

void MushroomTutorial::Cleanup() {
    if (auto activity = _activity.Lock()) {
        // The handlers capture this object by raw pointer, so they must be gone before it is.
        activity->RoundEnded.RemoveAll(this);
        activity->CorrectBedIdentified.RemoveAll(this);
        activity->SpecialMushroomSpawned.RemoveAll(this);
    }
    UIActivityTutorialSpots::Cleanup();
}

} // namespace Client::Activities::MushroomCollector
