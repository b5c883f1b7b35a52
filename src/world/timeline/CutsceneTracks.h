#pragma once

#include "world/timeline/ImprovedTimelineBehaviour.h"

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
    Engine::Ref<FMOD::FMODTimelineBehaviour> Template;

    /// "EnumPath" is the sound key; "Parameters" its parameter texts, separated by ";".
    static Engine::Ref<Engine::ClipBehaviour> Create(const Engine::TrackAsset&,
                                                     const Engine::TimelineClip& clip);
    /// The last two parts of a key ("p3.p4" of "p1.p2.p3.p4"), "???" for none.
    static std::string DisplayName(std::string_view enumPath);

    void OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void OnBehaviourPause(Engine::ClipPlayable& playable, const Engine::FrameData& frame) override;
    void OnBehaviourEnd(Engine::PlayableDirector& director, const Engine::FrameData& frame) override;
    void OnPlayableDestroy(Engine::ClipPlayable& playable) override;
};

/// A camera shot of a cutscene: the virtual camera the clip shows.
class OrvaneCamrigTimelineBehaviour : public Engine::ClipBehaviour {
public:
    Engine::Weak<Engine::VirtualCamera> VirtualCamera;
    bool IsValid() const { return VirtualCamera.Get() != nullptr; }

    /// "VirtualCamera" names the shot's camera among the director's references; with
    /// "MainCamera" the shot shows the world camera's current one, when there is one.
    static Engine::Ref<Engine::ClipBehaviour> Create(const Engine::TrackAsset&,
                                                     const Engine::TimelineClip& clip);
    void OnGraphStart(Engine::ClipPlayable& playable) override;

private:
    std::string _reference;
    bool _mainCamera = false;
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

private:
    Engine::Weak<Engine::CameraBrain> _brain;
    int _overrideId = -1;
};

/// Registers the game's track kinds: "skip", "prompt", "sound", "camrig", "tracked", "dynamic"
/// and "chunk".
void RegisterTrackKinds();

} // namespace Client::Timeline
