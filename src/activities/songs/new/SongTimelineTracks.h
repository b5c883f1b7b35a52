#pragma once

#include "engine/timeline/Playables.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Client::Activities::Songs {

/// One clip of a song's flow-control track: at a decision point of the song (the interaction,
/// the end of a verse) it may move the song to a target clip, when the song's last marker is
/// its own and the sound event's parameters say so. Read from the clip's settings: `MarkerName`,
/// `IsConditionClip`, `UseMarker`, `TransitionAtEndOfClip` and `Targets`, a list of
/// "clip name|parameter|value" joined by ";" (an empty parameter always holds).
class SongFlowControlData : public Engine::ClipBehaviour {
public:
    struct Target {
        std::string Name;
        std::string ConditionKey;
        float ConditionValue = 0;
    };

    std::string MarkerName;
    bool IsConditionClip = false;
    bool UseMarker = false;
    std::vector<Target> Targets;
    bool TransitionAtEndOfClip = false;

    bool MoveToTarget = false;
    std::string TargetNameToMoveTo;

    static Engine::Ref<SongFlowControlData> FromSettings(const Engine::TimelineClip& clip);
    /// The clip starts: chooses its first target whose condition holds.
    void Check();

    void OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void OnBehaviourPause(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
};

/// Moves the song to the target of a condition clip that asks for one, at once or at the end of
/// the clip, and knows when the song's interaction point starts.
class SongFlowControlMixer : public Engine::TrackMixer {
public:
    static constexpr const char* InteractionMarketName = "Interaction";

    /// Milliseconds; the start of the interaction clip.
    int32_t InteractionConditionTime = 0;

    void OnGraphStart(Engine::PlayableDirector& director, const Engine::TrackAsset& track) override;
    void ProcessFrame(Engine::PlayableDirector& director, const Engine::FrameData& frame,
                      Engine::Object* binding, std::span<const Engine::MixerInput> inputs) override;

private:
    const Engine::TrackAsset* _track = nullptr;
    /// (target start, due time), seconds.
    std::vector<std::pair<double, double>> _pending;
};

/// Registers the song's track kinds with the timeline ("songflow").
void RegisterSongTrackKinds();

} // namespace Client::Activities::Songs
