#pragma once

#include "world/timeline/ImprovedPlayable.h"

#include "engine/timeline/Playables.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class PlayableDirector;
}

namespace Client::Activities::Songs {

class SongPlayer;

/// One clip of a song's flow-control track: at a decision point of the song (the interaction,
/// the end of a verse) it may move the song to a target clip, when the song's last marker is
/// its own and the sound event's parameters say so. Targets are tried in order; target i holds
/// when the event's parameter `TargetDataConditionKeys[i]` is `TargetDataConditionValues[i]`,
/// or always when that key is empty.
class SongFlowControlData : public Engine::ClipBehaviour {
public:
    std::string MarkerName;
    bool IsConditionClip = false;
    bool UseMarker = false;
    std::vector<std::string> TargetDataNames;
    std::vector<std::string> TargetDataConditionKeys;
    std::vector<float> TargetDataConditionValues;
    bool TransitionAtEndOfClip = false;

    bool MoveToTarget = false;
    std::string TargetNameToMoveTo;

    /// The clip starts: chooses its first target whose condition holds, asking the player of its
    /// song (none: no marker is set and no condition holds).
    void Check(const SongPlayer* player);

    void OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void OnBehaviourPause(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
};

/// The clip asset of a flow-control track: its authored values, which each run's behaviour
/// copies. Read from the clip's settings: `MarkerName`, `IsConditionClip`, `UseMarker`,
/// `TransitionAtEndOfClip` and the three target lists, each a list written as JSON.
class SongFlowControlClip : public Timeline::ImprovedPlayable {
public:
    Engine::Ref<SongFlowControlData> Template = Engine::New<SongFlowControlData>();

    static Engine::Ref<SongFlowControlClip> FromSettings(const Engine::TimelineClip& clip);
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset& track) override;
};

/// A flow-control clip that cannot be played: a timeline holding one cannot be built.
class SongFlowControlConditionClip : public Timeline::ImprovedPlayable {
public:
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset& track) override;
};

/// Moves the song to the target of a condition clip that asks for one, at once or at the end of
/// the clip, and knows when the song's interaction point starts.
class SongFlowControlMixer : public Engine::TrackMixer {
public:
    static constexpr const char* InteractionMarketName = "Interaction";

    /// Milliseconds; the start of the interaction clip.
    int32_t InteractionConditionTime = 0;

    /// The track's clips, in track order.
    void SetClips(const std::vector<Engine::TimelineClip>& clips);

    void OnGraphStart(Engine::PlayableDirector& director, const Engine::TrackAsset& track) override;
    void ProcessFrame(Engine::PlayableDirector& director, const Engine::FrameData& frame,
                      Engine::Object* binding, std::span<const Engine::MixerInput> inputs) override;

    /// Waiting jumps: (target start, due time), seconds.
    const std::vector<std::pair<double, double>>& Pending() const noexcept { return _pending; }

private:
    const Engine::TimelineClip* ClipNamed(std::string_view name) const;

    std::vector<Engine::TimelineClip> _clips;
    /// The condition clips: their names and their behaviours in this run.
    std::vector<std::pair<std::string, Engine::Weak<SongFlowControlData>>> _conditions;
    bool _conditionsTaken = false;
    std::vector<std::pair<double, double>> _pending;
};

/// The track that makes a song loop and branch: its clips are `SongFlowControlClip`s.
class SongFlowControlTrack {
public:
    static constexpr const char* Kind = "songflow";

    SongFlowControlTrack(const Engine::PlayableDirector& director, const Engine::TrackAsset& track)
        : _director(&director), _track(&track) {}

    /// The mixer the track made for the director's run; none before the run is built.
    SongFlowControlMixer* Mixer() const;
    /// The mixer's interaction time, or 0 when the track has no mixer yet.
    int32_t InteractionConditionTime() const;

    static Engine::Ref<Engine::TrackMixer> CreateTrackMixer(Engine::TrackAsset& track);
    static void Register();

private:
    const Engine::PlayableDirector* _director;
    const Engine::TrackAsset* _track;
};

/// A clip of a song-part layout track: the name of the part of the song it spans.
class SongPartLayoutData : public Engine::ClipBehaviour {
public:
    std::string SongPartName;
};

class SongPartLayoutClip : public Timeline::ImprovedPlayable {
public:
    Engine::Ref<SongPartLayoutData> Template = Engine::New<SongPartLayoutData>();

    static Engine::Ref<SongPartLayoutClip> FromSettings(const Engine::TimelineClip& clip);
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset& track) override;
};

/// Does nothing per frame: the layout only labels the timeline.
class SongPartLayoutMixer : public Engine::TrackMixer {};

/// Labels the parts of a song (intro, choosing, verse, outro) on its timeline.
class SongPartLayoutTrack {
public:
    static constexpr const char* Kind = "songpart";
    static void Register();
};

/// A clip of a song-state track: it notes the song's time when its clip starts playing.
class SongStateData : public Engine::ClipBehaviour {
public:
    /// Seconds of the song when the clip last started playing.
    double StartTime = 0;

    void OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
};

class SongStateClip : public Timeline::ImprovedPlayable {
public:
    static Engine::Ref<SongStateClip> FromSettings(const Engine::TimelineClip& clip);
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset& track) override;
};

/// Does nothing per frame.
class SongStateMixer : public Engine::TrackMixer {};

/// Marks the states a song passes through on its timeline.
class SongStateTrack {
public:
    static constexpr const char* Kind = "songstate";
    static void Register();
};

/// Registers the song's track kinds with the timeline.
void RegisterSongTrackKinds();

} // namespace Client::Activities::Songs
