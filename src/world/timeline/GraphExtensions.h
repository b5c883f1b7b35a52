#pragma once

#include "engine/timeline/PlayableDirector.h"

namespace Client::Timeline {

/// What a clip asks of the run it belongs to. A run of a timeline is its director: the director
/// resolves the run's bindings, and its time is the time of the whole timeline.
class TimelineBehaviourExtension {
public:
    /// The director playing the clip; null for a clip evaluated outside a run.
    static Engine::PlayableDirector* GetDirector(const Engine::ClipPlayable& playable) {
        return playable.director;
    }
    /// The timeline's current time in seconds; 0 without a director.
    static double GetRootTime(const Engine::ClipPlayable& playable) {
        return playable.director ? playable.director->Time() : 0.0;
    }
    /// What pauses, plays, ends and moves the whole timeline: the director itself.
    static Engine::PlayableDirector* GetBasePlayable(const Engine::ClipPlayable& playable) {
        return GetDirector(playable);
    }
};

class PlayableGraphExtensions {
public:
    /// Whether the run is over: the director has stopped, played to its end or is gone.
    static bool IsComplete(const Engine::PlayableDirector* director) {
        return !director || director->IsDestroyed() || !director->IsGraphValid();
    }
};

} // namespace Client::Timeline
