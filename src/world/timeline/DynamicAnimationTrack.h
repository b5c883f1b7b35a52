#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationMixer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/timeline/Playables.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace Client::Timeline {

/// What the song being played tells the dynamic tracks: its time, whether it is paused, the
/// animation the current verse's item has for a tag, and every time its time is set. The song
/// player installs it; with none installed, the song stands at 0 and has no animations.
struct SongClock {
    std::function<double()> CurrentSongTime;
    std::function<bool()> IsPaused;
    std::function<Engine::Ref<Engine::AnimationClip>(const std::string& tag)> GetAnimationClipForTag;

    static void Install(SongClock clock);
    static const SongClock& Current();
    /// Raised by the song player with the new time, in seconds.
    static Engine::Event<double>& OnNewTimeSet();
    static double Time();
    static bool Paused();
};

/// A dynamic clip's data: which of the verse item's animations it plays.
class DynamicAnimationData : public Engine::ClipBehaviour {
public:
    std::string Tag;
    bool HasStartedPlayingClip = false;
    bool IsPlayingBehaviour = false;

    void OnBehaviourPlay(Engine::ClipPlayable&, const Engine::FrameData&) override {
        IsPlayingBehaviour = true;
    }
    void OnBehaviourPause(Engine::ClipPlayable&, const Engine::FrameData&) override {
        IsPlayingBehaviour = false;
        HasStartedPlayingClip = false;
    }
};

/// Plays one dynamic clip on its own small mixer, advanced by hand with the song's clock while
/// the clock is inside the clip.
class DynamicAnimationClipData : public Engine::Object {
public:
    DynamicAnimationClipData(Engine::Ref<DynamicAnimationData> data, const Engine::TimelineClip& clip,
                             Engine::Animator* animator);
    ~DynamicAnimationClipData() override;

    bool IsPlaying = false;
    Engine::Ref<Engine::AnimationClip> CurrentlyPlayingClip;
    Engine::Ref<DynamicAnimationData> Data;
    double StartTime = 0, EndTime = 0;
    Engine::Weak<Engine::Animator> Animator;

    double ClipStartTime() const { return StartTime; }
    double Clock() const { return _clock; }
    bool HasGraph() const { return _graph && _graph->IsValid(); }
    /// Seconds into the playing animation; 0 without a graph.
    double GraphTime() const { return HasGraph() ? _graph->GetInput(0).time : 0.0; }

    void Update(float delta);
    void UpdatePlayState();
    void CreateGraph();
    void DestroyGraph();
    /// The song was moved.
    void OnNewTimeSet(double time);

private:
    void Evaluate(double seconds);

    Engine::Ref<Engine::AnimationMixer> _graph;
    double _clock = 0;
    Engine::Subscription _timeSet;
};

/// Switches a character between its own animator and a child animator that plays the clips the
/// song's verse chose; the song player advances it after animation each frame.
class DynamicAnimationMixer : public Engine::TrackMixer {
public:
    void Initialise(std::vector<Engine::TimelineClip> clips);
    void ProcessFrame(Engine::PlayableDirector& director, const Engine::FrameData& frame,
                      Engine::Object* binding, std::span<const Engine::MixerInput> inputs) override;
    void UpdateMixer();
    /// The clip that started last among those playing, and the song time since its start.
    std::pair<Engine::Ref<Engine::AnimationClip>, float> GetCurrentlyPlayingAnimationClip() const;
    void OnPlayableDestroy(Engine::PlayableDirector&) override { _dynamicData.clear(); }

    const std::vector<Engine::Ref<DynamicAnimationClipData>>& ClipPlayers() const { return _dynamicData; }

private:
    std::vector<Engine::TimelineClip> _timelineClips;
    std::vector<Engine::Ref<DynamicAnimationClipData>> _dynamicData;
    bool _hasInitialised = false;
    float _lastFrameDeltaTime = 0;
    Engine::Weak<Engine::Animator> _animator, _associatedAnimator;
};

/// The track kind of the song timelines. The song player finds the director's mixers of this
/// kind and calls `UpdateTrack` on each after animation.
class DynamicAnimationTrack {
public:
    static constexpr const char* Kind = "dynamic";
    static void Register();
    /// The dynamic mixers of a director's run, in track order.
    static std::vector<DynamicAnimationMixer*> MixersOf(const Engine::PlayableDirector& director);
    static void UpdateTrack(DynamicAnimationMixer* mixer) {
        if (mixer)
            mixer->UpdateMixer();
    }
};

} // namespace Client::Timeline
