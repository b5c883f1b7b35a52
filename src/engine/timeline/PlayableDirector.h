#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/timeline/Playables.h"
#include "engine/timeline/TimelineAsset.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class DirectorWrapMode { Hold, Loop, None };
enum class DirectorUpdateMode { GameTime, UnscaledGameTime, Manual };
enum class PlayState { Paused, Playing };

/// Plays a timeline on the scene: builds a run of it (the mixers of its tracks and the
/// behaviours of their clips) on Play, moves its time with the frame, and evaluates it. Tracks
/// bind by key: an object given with SetGenericBinding, else the object of that name in the
/// director's scene. Named references (exposed references) resolve the same way, through
/// SetReferenceValue first.
class PlayableDirector : public Cloneable<PlayableDirector, Component> {
public:
    Event<PlayableDirector&> Played;
    Event<PlayableDirector&> Paused;
    Event<PlayableDirector&> Stopped;

    PlayableDirector() = default;
    /// A copy has the asset, settings, bindings and references, and no run.
    PlayableDirector(const PlayableDirector& other);

    const Ref<TimelineAsset>& Asset() const { return _asset; }
    /// A new asset ends the run of the old one.
    void SetAsset(Ref<TimelineAsset> asset);

    DirectorWrapMode ExtrapolationMode() const { return _wrap; }
    void SetExtrapolationMode(DirectorWrapMode mode) { _wrap = mode; }
    DirectorUpdateMode TimeUpdateMode() const { return _updateMode; }
    void SetTimeUpdateMode(DirectorUpdateMode mode) { _updateMode = mode; }
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    /// Starts a run when there is none (at the initial time) and plays.
    void Play();
    void Play(Ref<TimelineAsset> asset);
    /// Holds the time; the run stays.
    void Pause();
    void Resume();
    /// Ends the run; the time goes back to the initial time.
    void Stop();
    /// Evaluates the run at the current time now (making a run when there is none).
    void Evaluate();
    /// Builds the run without playing, as Play would.
    void RebuildGraph();

    PlayState State() const { return _state; }
    bool IsGraphValid() const { return _running; }
    double Time() const { return _time; }
    /// A seek: signals between the old time and the new one do not fire.
    void SetTime(double seconds);
    double InitialTime() const { return _initialTime; }
    void SetInitialTime(double seconds) { _initialTime = seconds; }
    double Duration() const { return _asset ? _asset->Duration() : 0.0; }
    /// Moves the time on by `seconds` and evaluates, as a frame does; nothing while paused.
    void Advance(double seconds);
    /// Ends the run at once as if it had played to its end.
    void MarkDone();

    void SetGenericBinding(std::string_view key, Object* binding);
    void ClearGenericBinding(std::string_view key);
    /// What a track's binding key names now; null when nothing does.
    Object* GetGenericBinding(std::string_view key) const;
    void SetReferenceValue(std::string_view name, Object* value);
    void ClearReferenceValue(std::string_view name);
    Object* GetReferenceValue(std::string_view name) const;

    /// The clip behaviours of the current run, track by track, in clip order.
    std::vector<ClipBehaviour*> Behaviours() const;
    TrackMixer* MixerOf(std::string_view track) const;

    std::string ToString() const override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void Read(TemplateReader& reader) override;

private:
    struct TrackRun {
        const TrackAsset* track = nullptr;
        Ref<TrackMixer> mixer;
        std::vector<ClipPlayable> playables;
        std::vector<Ref<ClipBehaviour>> behaviours;
        std::vector<double> easeIn, easeOut;
    };

    void Build();
    void Teardown();
    /// Signals of [signalsFrom, signalsTo) are sent; signalsTo below 0 stands for `time`.
    void EvaluateAt(double time, float delta, bool playback, double signalsFrom, double signalsTo = -1);
    void EmitSignals(const TrackRun& run, double from, double to);
    Object* Find(std::string_view key) const;

    Ref<TimelineAsset> _asset;
    DirectorWrapMode _wrap = DirectorWrapMode::None;
    DirectorUpdateMode _updateMode = DirectorUpdateMode::GameTime;
    PlayState _state = PlayState::Paused;
    bool _playOnAwake = false;
    bool _running = false;
    double _time = 0, _initialTime = 0, _evaluated = -1;
    std::vector<TrackRun> _runs;
    std::map<std::string, Weak<Object>, std::less<>> _bindings, _references;
};

} // namespace Engine
