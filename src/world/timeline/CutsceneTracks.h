#pragma once

#include "world/timeline/ImprovedPlayable.h"

#include "audio/components/FMODTimelineBehaviour.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

#include <functional>

namespace Client::Timeline {

/// A cutscene's sound clip: the audio layer's sound behaviour, played, paused and ended with
/// the clip, following the timeline's jumps.
class FMODTimelineClipBehaviour : public ImprovedTimelineBehaviour {
public:
    FMODTimelineClipBehaviour();
    /// A copy has a sound behaviour of its own with the same settings.
    FMODTimelineClipBehaviour(const FMODTimelineClipBehaviour& other);
    Engine::Ref<FMOD::FMODTimelineBehaviour> Template;

    /// "EnumPath" is the sound key; "Parameters" its parameter texts, separated by ";".
    static Engine::Ref<FMODTimelineClipBehaviour> Read(const Engine::TimelineClip& clip);
    /// The last two parts of a key ("p3.p4" of "p1.p2.p3.p4"), "???" for none.
    static std::string DisplayName(std::string_view enumPath);

    void OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void OnBehaviourPause(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void OnBehaviourEnd(Engine::PlayableDirector& director, const Engine::FrameData& frame) override;
    void OnPlayableDestroy(Engine::ClipPlayable& playable) override;
};

/// The behaviour a sound track's mixer would be; the sound track mixes nothing of its own, so
/// none is made, and it adds nothing to its base.
class FMODTimelineMixer : public ImprovedTimelineBehaviour {};

/// A camera shot of a cutscene: the virtual camera the clip shows.
class OrvaneCamrigTimelineBehaviour : public Engine::ClipBehaviour {
public:
    Engine::Weak<Engine::VirtualCamera> VirtualCamera;
    bool IsValid() const { return VirtualCamera.Get() != nullptr; }

    /// The shot's camera among the director's references.
    std::string Reference;
    /// The shot shows the world camera's current one, when there is one.
    bool MainCamera = false;

    void OnGraphStart(Engine::ClipPlayable& playable) override;
};

/// A sound clip: the sound's key and parameter texts, given to a sound behaviour of its own in
/// every run.
class FMODTimelineClip : public ImprovedPlayable {
public:
    Engine::Ref<FMODTimelineClipBehaviour> Template = Engine::New<FMODTimelineClipBehaviour>();

    static Engine::Ref<FMODTimelineClip> FromSettings(const Engine::TimelineClip& clip);
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset&) override;
};

/// The sound track kind; it mixes nothing of its own, and names each clip after its sound.
class FMODTimelineTrack {
public:
    static constexpr const char* Kind = "sound";
    static void Register();
    /// Each clip shows the last two parts of its sound's key, "???" without one.
    static void NameClips(Engine::TrackAsset& track);
};

/// A camera shot: "VirtualCamera" names its camera among the director's references, and with
/// "MainCamera" it shows the world camera's current one, when there is one. Shots may overlap
/// and blend.
class OrvaneCamrigTimelineClip : public ImprovedPlayable {
public:
    std::string DisplayName;
    bool MainCamera = false;
    std::string VirtualCamera;

    static Engine::Ref<OrvaneCamrigTimelineClip> FromSettings(const Engine::TimelineClip& clip);
    /// Its behaviour is made directly: shots are not walked by the run's registry.
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset&) override;
};

/// Drives the world's camera brain from the shots under the playhead while the timeline plays,
/// blending between two overlapping shots, and holds the world's own camera choice meanwhile.
class OrvaneCamrigTimelineMixer : public Engine::TrackMixer {
public:
    /// The world camera: its brain, its current camera, and its suspension while shots play.
    struct WorldCamera {
        std::function<Engine::CameraBrain*()> Brain;
        std::function<Engine::VirtualCamera*()> Top;
        std::function<void(bool suspended)> Suspend;
    };
    static void SetWorldCamera(WorldCamera camera);
    static const WorldCamera& World();

    void OnPlayed(Engine::PlayableDirector& director) override;
    void OnPaused(Engine::PlayableDirector& director) override;
    void OnPlayableDestroy(Engine::PlayableDirector& director) override;
    void ProcessFrame(Engine::PlayableDirector& director, const Engine::FrameData& frame,
                      Engine::Object* binding, std::span<const Engine::MixerInput> inputs) override;

    int OverrideId() const noexcept { return _overrideId; }

    /// One shot under the playhead as the scan of a frame sees it.
    struct ClipInfo {
        Engine::VirtualCamera* vcam = nullptr;
        float weight = 0;
        double localTime = 0, duration = 0;
    };
    /// The damping time of a frame's override: the frame's own while the timeline plays.
    static float GetDeltaTime(const Engine::FrameData& frame);

private:
    Engine::Weak<Engine::CameraBrain> _brain;
    int _overrideId = -1;
};

/// The camera-rig shot track kind, with its mixer.
class OrvaneCamrigTimelineTrack {
public:
    static constexpr const char* Kind = "camrig";
    static void Register();
};

/// Registers the game's track kinds: "skip", "prompt", "sound", "camrig", "tracked", "dynamic"
/// and "chunk".
void RegisterTrackKinds();

} // namespace Client::Timeline
