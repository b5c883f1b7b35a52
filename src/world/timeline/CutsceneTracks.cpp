/*
 * Supplies the sound and camera tracks of cutscenes and registers the game's track kinds. For
 * both, a clip's text settings become an asset, and the asset makes a behaviour for each run.
 * Sound behaviours pass the timeline's play, pause, end and destroy calls to an audio behaviour of
 * their own. Camera shots find their camera at graph start, and the mixer then turns the shots
 * under the playhead into one override on the camera brain. The mixer reaches the world camera
 * through shared hooks set by `SetWorldCamera`, each of which may be empty.
 */
#include "world/timeline/CutsceneTracks.h"

#include "world/animation/AnimationFMODEventParameterSetter.h"
#include "world/timeline/DynamicAnimationTrack.h"
#include "world/timeline/SubtitleTrack.h"
#include "world/timeline/TimelineControlBehaviour.h"
#include "world/timeline/TimelineExtensions.h"
#include "world/timeline/TimelineSettings.h"
#include "world/timeline/TrackedAnimationTrack.h"

#include "framework/scene/Scope.h"
#include "framework/scene/ScopeOwnership.h"

#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"

namespace Client::Timeline {

namespace {
/// What the audio layer's sound clip reads of its playable.
class ClipTime : public FMOD::ITimelinePlayable {
public:
    // The director is held weakly but the clip by reference, so the clip must outlive this object.
    ClipTime(Engine::PlayableDirector& director, const Engine::TimelineClip& clip)
        : _director(&director), _clip(clip) {}
    bool IsValid() const override { return _director.Get() && _director->IsGraphValid(); }
    // Seconds since the clip's start: with a clip starting at 12 and the director at 14.5 it gives
    // 2.5. The result is not clamped, so it is negative before the start; without a valid graph it
    // is 0.
    double LocalTime() const override { return IsValid() ? _director->Time() - _clip.start : 0.0; }

private:
    Engine::Weak<Engine::PlayableDirector> _director;
    const Engine::TimelineClip& _clip;
};

OrvaneCamrigTimelineMixer::WorldCamera& TheWorldCamera() {
    static OrvaneCamrigTimelineMixer::WorldCamera camera;
    return camera;
}

} // namespace

FMODTimelineClipBehaviour::FMODTimelineClipBehaviour()
    : Template(Engine::New<FMOD::FMODTimelineBehaviour>()) {}

// A copied reference would make two behaviours drive one sound, so the copy gets a new `Template`
// and takes over just the four settings. The owner is not carried over; `OnBehaviourPlay` finds
// one when none is set.
FMODTimelineClipBehaviour::FMODTimelineClipBehaviour(const FMODTimelineClipBehaviour& other)
    : ImprovedTimelineBehaviour(other), Template(Engine::New<FMOD::FMODTimelineBehaviour>()) {
    Template->EnumPath = other.Template->EnumPath;
    Template->Parameters = other.Template->Parameters;
    Template->ClipStart = other.Template->ClipStart;
    Template->ClipEnd = other.Template->ClipEnd;
}

Engine::Ref<FMODTimelineClip> FMODTimelineClip::FromSettings(const Engine::TimelineClip& clip) {
    auto asset = Engine::New<FMODTimelineClip>();
    asset->Template = FMODTimelineClipBehaviour::Read(clip);
    return asset;
}

Engine::Ref<Engine::ClipBehaviour> FMODTimelineClip::CreatePlayable(const Engine::TrackAsset&) {
    auto behaviour = CreateBehaviour(Template.Get());
    // The times are taken again from the clip this asset belongs to, replacing those that came
    // with the template.
    if (Clip) {
        behaviour->Template->ClipStart = Clip->start;
        behaviour->Template->ClipEnd = Clip->End();
    }
    return behaviour;
}

Engine::Ref<FMODTimelineClipBehaviour> FMODTimelineClipBehaviour::Read(const Engine::TimelineClip& clip) {
    auto behaviour = Engine::New<FMODTimelineClipBehaviour>();
    TimelineSettings settings(clip);
    // Without an "EnumPath" setting the clip's own `sound` is the key.
    behaviour->Template->EnumPath = settings.Text("EnumPath", clip.sound);
    std::string parameters = settings.Text("Parameters");
    // Splits at ";" and drops empty pieces. For "vol=1;;pitch=2" the ends are 5, 6 and 14: "vol=1"
    // is kept, the empty piece at 6 is skipped, "pitch=2" is kept, and `start` becomes 15, past
    // the size, which ends the loop.
    for (size_t start = 0; start < parameters.size();) {
        size_t end = parameters.find(';', start);
        if (end == std::string::npos)
            end = parameters.size();
        if (end > start)
            behaviour->Template->Parameters.push_back(parameters.substr(start, end - start));
        start = end + 1;
    }
    behaviour->Template->ClipStart = clip.start;
    behaviour->Template->ClipEnd = clip.End();
    // A plain pointer to the caller's clip, which must stay in place as long as the behaviour uses
    // it.
    behaviour->Clip = &clip;
    return behaviour;
}

std::string FMODTimelineClipBehaviour::DisplayName(std::string_view enumPath) {
    if (enumPath.empty())
        return "???";
    size_t last = enumPath.rfind('.');
    // A key with no dot, or whose only dot comes first, is returned whole. The zero test also
    // keeps `last - 1` below from wrapping round to the largest value.
    if (last == std::string_view::npos || last == 0)
        return std::string(enumPath);
    // Looks for the dot before the last one. In "p1.p2.p3.p4" `last` is 8 and `before` is 5, so
    // the name is "p3.p4"; "p1.p2" has no second dot and stays whole.
    size_t before = enumPath.rfind('.', last - 1);
    return std::string(before == std::string_view::npos ? enumPath : enumPath.substr(before + 1));
}

void FMODTimelineClipBehaviour::OnBehaviourPlay(Engine::ClipPlayable& playable, const Engine::FrameData&) {
    if (!playable.director || !Clip)
        return;
    // The sound goes with the scope that the timeline's object belongs to (a game's scene, say),
    // unless the timeline's loading already named one.
    if (!Template->HasOwner())
        if (auto* scope = Tech::Vexel::ScopeOwnership::Of(playable.director->Owner()))
            Template->SetOwner(scope);
    Template->OnBehaviourPlay(Engine::New<ClipTime>(*playable.director, *Clip));
}

void FMODTimelineClipBehaviour::OnBehaviourPause(Engine::ClipPlayable&, const Engine::FrameData&) {
    Template->OnBehaviourPause();
}

void FMODTimelineClipBehaviour::OnBehaviourEnd(Engine::PlayableDirector&, const Engine::FrameData&) {
    Template->OnBehaviourEnd();
}

void FMODTimelineClipBehaviour::OnPlayableDestroy(Engine::ClipPlayable&) { Template->OnPlayableDestroy(); }

void FMODTimelineTrack::Register() {
    ImprovedTimelineTrack::Register<FMODTimelineClip>(
        Kind, [](Engine::TrackAsset& track) -> Engine::Ref<Engine::TrackMixer> {
            // The clips are named when the track's mixer is made. The mixer itself is the plain
            // base class, as sounds are not blended here.
            NameClips(track);
            return Engine::New<Engine::TrackMixer>();
        });
}

void FMODTimelineTrack::NameClips(Engine::TrackAsset& track) {
    for (auto& clip : track.clips)
        clip.displayName = FMODTimelineClipBehaviour::DisplayName(
            ImprovedTimelineTrack::AssetOf<FMODTimelineClip>(clip)->Template->Template->EnumPath);
}

Engine::Ref<OrvaneCamrigTimelineClip>
OrvaneCamrigTimelineClip::FromSettings(const Engine::TimelineClip& clip) {
    auto asset = Engine::New<OrvaneCamrigTimelineClip>();
    TimelineSettings settings(clip);
    asset->DisplayName = settings.Text("DisplayName", clip.displayName);
    // Only the name of a reference; the camera itself is looked up in `OnGraphStart`, where the
    // director is at hand.
    asset->VirtualCamera = settings.Text("VirtualCamera");
    asset->MainCamera = settings.Bool("MainCamera", false);
    return asset;
}

Engine::Ref<Engine::ClipBehaviour> OrvaneCamrigTimelineClip::CreatePlayable(const Engine::TrackAsset&) {
    auto shot = Engine::New<OrvaneCamrigTimelineBehaviour>();
    shot->Reference = VirtualCamera;
    shot->MainCamera = MainCamera;
    return shot;
}

// Picks the shot's camera once per graph start, so a later change of the world's current camera
// does not alter the shot. A `MainCamera` shot falls back to its named reference when the world
// has no current camera. If nothing is found the weak pointer stays empty, `IsValid` is false and
// the mixer skips the shot.
void OrvaneCamrigTimelineBehaviour::OnGraphStart(Engine::ClipPlayable& playable) {
    Engine::VirtualCamera* camera = nullptr;
    if (MainCamera && OrvaneCamrigTimelineMixer::World().Top)
        camera = OrvaneCamrigTimelineMixer::World().Top();
    if (!camera && playable.director && !Reference.empty()) {
        Engine::Object* value = playable.director->GetReferenceValue(Reference);
        camera = dynamic_cast<Engine::VirtualCamera*>(value);
        // The reference may be the camera itself or a scene object that carries one.
        if (auto* object = dynamic_cast<Engine::SceneObject*>(value))
            camera = object->GetComponent<Engine::VirtualCamera>();
    }
    VirtualCamera = Engine::Weak<Engine::VirtualCamera>(camera);
}

void OrvaneCamrigTimelineMixer::SetWorldCamera(WorldCamera camera) {
    // The hooks live in a static, so a reset is registered that empties them; otherwise they would
    // keep callbacks into a world that is gone.
    Engine::StaticReset::Register("OrvaneCamrigTimelineMixer", [] { TheWorldCamera() = {}; });
    TheWorldCamera() = std::move(camera);
}

const OrvaneCamrigTimelineMixer::WorldCamera& OrvaneCamrigTimelineMixer::World() { return TheWorldCamera(); }

void OrvaneCamrigTimelineMixer::OnPlayed(Engine::PlayableDirector&) {
    if (World().Suspend)
        World().Suspend(true);
}

// Pausing gives the world its own camera choice back but keeps the override and its id; the
// override is released in `OnPlayableDestroy`.
void OrvaneCamrigTimelineMixer::OnPaused(Engine::PlayableDirector&) {
    if (World().Suspend)
        World().Suspend(false);
}

void OrvaneCamrigTimelineMixer::OnPlayableDestroy(Engine::PlayableDirector&) {
    if (auto* brain = _brain.Get(); brain && _overrideId >= 0)
        brain->ReleaseCameraOverride(_overrideId);
    // -1 means that no override is held, so a second call releases nothing.
    _overrideId = -1;
    if (World().Suspend)
        World().Suspend(false);
}

void OrvaneCamrigTimelineMixer::ProcessFrame(Engine::PlayableDirector&, const Engine::FrameData& frame,
                                             Engine::Object* binding,
                                             std::span<const Engine::MixerInput> inputs) {
    // The world's brain goes first; the track's binding is used only when the hook is empty or
    // returns null.
    Engine::CameraBrain* brain = World().Brain ? World().Brain() : nullptr;
    if (!brain) {
        if (auto* object = dynamic_cast<Engine::SceneObject*>(binding))
            brain = object->GetComponent<Engine::CameraBrain>();
        else
            brain = dynamic_cast<Engine::CameraBrain*>(binding);
    }
    if (!brain)
        return;
    _brain = Engine::Weak<Engine::CameraBrain>(brain);

    ClipInfo a, b;
    int active = 0;
    // Keeps the last two usable shots in `a` and `b`. With one shot it sits in `b` and `a` stays
    // empty; with two, `a` is the earlier input. A third is not looked at.
    for (const auto& input : inputs) {
        auto* shot = dynamic_cast<OrvaneCamrigTimelineBehaviour*>(input.behaviour);
        if (!shot || !shot->IsValid() || !input.playable->active || input.weight <= 0)
            continue;
        a = b;
        b = ClipInfo{shot->VirtualCamera.Get(), input.weight, input.playable->localTime,
                     input.playable->clip->duration};
        if (++active == 2)
            break;
    }
    // Decides for a lone shot whether it is fading in or out. At 0.2 s of 4 with weight 0.3 it is
    // incoming: from no camera to the shot at 0.3. At 3.8 s with weight 0.3 it is outgoing: from
    // the shot to no camera at 0.7.
    bool incomingB = b.weight >= 1 || b.localTime < b.duration * 0.5;
    if (active == 2) {
        // Of two shots, the one with less time played started later and is the incoming one. When
        // both have played equally long, the longer counts as incoming, and `b` wins a tie.
        if (b.localTime != a.localTime)
            incomingB = b.localTime < a.localTime;
        else
            incomingB = b.duration >= a.duration;
    }
    Engine::VirtualCamera* cameraA = incomingB ? a.vcam : b.vcam;
    Engine::VirtualCamera* cameraB = incomingB ? b.vcam : a.vcam;
    // The weight always belongs to `cameraB`. If `a` is incoming at 0.25 and `b` outgoing at 0.75,
    // then `cameraB` is `a` and 1 - 0.75 gives its 0.25.
    float weight = incomingB ? b.weight : 1 - b.weight;
    if (active == 0)
        weight = 1;
    // Runs even with no shot active, passing two null cameras at weight 1. The returned id is
    // handed back on the next frame, so one override is updated rather than a new one asked for.
    _overrideId = brain->SetCameraOverride(_overrideId, cameraA, cameraB, weight, GetDeltaTime(frame));
}

float OrvaneCamrigTimelineMixer::GetDeltaTime(const Engine::FrameData& frame) {
    // During playback the frame's time counts even when it is 0, so the fallback below serves only
    // frames outside playback.
    if (frame.playback)
        return frame.deltaTime;
    // A seek or an evaluation by hand moves no time of its own; the shots still damp over the
    // application's frame, so a jump glides as the world camera would rather than snapping.
    return frame.deltaTime > 0 ? frame.deltaTime : Engine::Time::DeltaTime();
}

void OrvaneCamrigTimelineTrack::Register() {
    ImprovedTimelineTrack::Register<OrvaneCamrigTimelineClip>(
        Kind, [](const Engine::TrackAsset&) -> Engine::Ref<Engine::TrackMixer> {
            return Engine::New<OrvaneCamrigTimelineMixer>();
        });
}

namespace {
class GameSounds : public FMOD::CutsceneSounds {
public:
    void SetRuntimeValue(Tech::FMOD::FMODEvent& event,
                         const FMOD::FMODEventDict::Parameter& parameter) override {
        Physicals::AnimationFMODEventParameterSetter::SetParameterRuntimeValue(event, parameter);
    }
};
} // namespace

// Each track kind is registered through its own `Register`, so a new kind needs a call in this
// list.
void RegisterTrackKinds() {
    Engine::ComponentTypes::Register<TimelineSignalListener>("TimelineSignalListener");
    // Sound clips take their run-time parameters from the game as animation events' sounds do.
    FMOD::CutsceneSounds::Install(std::make_shared<GameSounds>());
    TimelineSkipTrack::Register();
    TimelineControlTrack::Register();
    FMODTimelineTrack::Register();
    OrvaneCamrigTimelineTrack::Register();
    TrackedAnimationTrack::Register();
    DynamicAnimationTrack::Register();
    ChunkObjectTrack::Register();
    SubtitleTrack::Register();
}

} // namespace Client::Timeline
