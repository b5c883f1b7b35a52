#pragma once

#include "engine/core/Ref.h"
#include "engine/timeline/TimelineAsset.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

class PlayableDirector;

/// What one evaluation of a timeline is.
struct FrameData {
    double time = 0;       ///< the timeline's time, seconds
    float deltaTime = 0;   ///< seconds since the last evaluation (0 for a seek or a manual one)
    bool playback = false; ///< the time moved by playing, not by a seek or a hand evaluation
};

/// One clip as it stands in an evaluation.
struct ClipPlayable {
    PlayableDirector* director = nullptr;
    const TrackAsset* track = nullptr;
    const TimelineClip* clip = nullptr;
    double localTime = 0; ///< seconds into the clip's content
    float weight = 0;
    bool active = false;
};

/// The behaviour of one clip for one run of a timeline. The director calls it: when the run
/// starts, when its clip becomes active (play) and stops being so or the timeline pauses
/// (pause), before and for each evaluation while active, and when the run ends (destroy).
class ClipBehaviour : public Object {
public:
    virtual void OnGraphStart(ClipPlayable& playable) {}
    virtual void OnBehaviourPlay(ClipPlayable& playable, const FrameData& frame) {}
    virtual void OnBehaviourPause(ClipPlayable& playable, const FrameData& frame) {}
    virtual void PrepareFrame(ClipPlayable& playable, const FrameData& frame) {}
    virtual void ProcessFrame(ClipPlayable& playable, const FrameData& frame, Object* binding) {}
    virtual void OnPlayableDestroy(ClipPlayable& playable) {}
};

/// One input of a track's mixer, in clip order.
struct MixerInput {
    ClipPlayable* playable = nullptr;
    ClipBehaviour* behaviour = nullptr; ///< null for a kind without clip behaviours
    float weight = 0;
};

/// Mixes the clips of one track for one run: it sees every clip with its weight each
/// evaluation, and the binding as it stands then (bindings may change during a run).
class TrackMixer : public Object {
public:
    virtual void OnGraphStart(PlayableDirector& director, const TrackAsset& track) {}
    virtual void ProcessFrame(PlayableDirector& director, const FrameData& frame, Object* binding,
                              std::span<const MixerInput> inputs) {}
    virtual void OnPlayed(PlayableDirector& director) {}
    virtual void OnPaused(PlayableDirector& director) {}
    virtual void OnPlayableDestroy(PlayableDirector& director) {}
};

/// The kinds of track by type name. The engine's own are "animation", "activation", "audio"
/// and "signal"; the game adds its own with a mixer and, optionally, clip behaviours.
class TrackKinds {
public:
    struct Kind {
        /// Made as a run is built, before the clips' behaviours; it may name the track's clips
        /// after what they play.
        std::function<Ref<TrackMixer>(TrackAsset&)> mixer;
        std::function<Ref<ClipBehaviour>(const TrackAsset&, const TimelineClip&)> behaviour;
    };
    static void Register(std::string type, Kind kind);
    static const Kind* Find(std::string_view type);
};

} // namespace Engine
