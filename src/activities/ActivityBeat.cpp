/*
 * Ties a beat to its main loop's lifetime and forwards the sequence screen's events to the beat's
 * virtual handlers; with no sequence on the loop, the beat hears nothing.
 */
#include "activities/ActivityBeat.h"

#include "activities/ActivityMainLoop.h"
#include "activities/ActivitySequence.h"

namespace Client::Activities {

ActivityBeat::ActivityBeat(ActivityMainLoop& activity) : Transient("transient"), Activity(&activity) {
    DependsOn(&activity);
    if (auto* sequence = activity.ActivitySequence.Get()) {
        sequence->LosingFocus.Add(this, [this](Tech::Vexel::Screen&) { LostFocus(); });
        sequence->GainingFocus.Add(this, [this](Tech::Vexel::Screen&) { GainedFocus(); });
        // Kept, unlike the focus subscriptions, because Cleanup removes this one by hand.
        _input = sequence->HandlingInput.Add(this, [this] { HandleInput(); });
    }
}

void ActivityBeat::Cleanup() {
    if (auto activity = Activity.Lock())
        if (auto* sequence = activity->ActivitySequence.Get())
            sequence->HandlingInput.Remove(_input);
}

} // namespace Client::Activities
