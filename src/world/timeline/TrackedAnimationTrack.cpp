#include "world/timeline/TrackedAnimationTrack.h"

#include "engine/animation/LegacyAnimation.h"
#include "engine/timeline/TimelineAsset.h"

namespace Client::Timeline {

Engine::Ref<TrackedAnimationClip> TrackedAnimationClip::FromSettings(const Engine::TimelineClip& clip) {
    auto asset = Engine::New<TrackedAnimationClip>();
    asset->Template->AnimationClip = clip.animation;
    return asset;
}

Engine::Ref<Engine::ClipBehaviour> TrackedAnimationClip::CreatePlayable(const Engine::TrackAsset&) {
    auto behaviour = CreateBehaviour<TrackedAnimationBehaviour>(Template.Get());
    if (!behaviour->AnimationClip && Clip)
        behaviour->AnimationClip = Clip->animation;
    return behaviour;
}

void TrackedAnimationMixer::SetAllAnimatorsActive(bool active) {
    auto* bound = BindingSceneNode.Get();
    if (!bound)
        return;
    for (auto* animator : bound->Root().GetComponentsInChildren<Engine::Animator>())
        animator->SetEnabled(active);
}

Engine::LegacyAnimation& TrackedAnimationMixer::GetOrAddComponent() {
    // The clips name their nodes below the animated root, as the animator's do.
    Engine::SceneObject& posed = Binding->AnimatedRoot();
    if (auto* player = posed.GetComponent<Engine::LegacyAnimation>())
        return *player;
    auto& player = posed.AddComponent<Engine::LegacyAnimation>();
    player.SetPlayAutomatically(false);
    return player;
}

std::string TrackedAnimationMixer::GetUniqueName(const TrackedAnimationBehaviour& behaviour) {
    return (behaviour.AnimationClip ? behaviour.AnimationClip->Name() : std::string()) + " " +
           behaviour.Guid().ToString();
}

void TrackedAnimationMixer::InternalInitialize(const std::vector<TrackedAnimationClip*>&) {
    SetAllAnimatorsActive(false);
}

void TrackedAnimationMixer::Update(Engine::PlayableDirector& director, const Engine::FrameData&,
                                   const std::vector<BehaviourInput<TrackedAnimationBehaviour>>& inputs) {
    auto& player = GetOrAddComponent();
    if (!_clipsAdded) {
        for (const auto& input : inputs)
            if (input.Input && input.Input->AnimationClip)
                player.AddClip(input.Input->AnimationClip, GetUniqueName(*input.Input));
        _clipsAdded = true;
    }
    for (const auto& input : inputs) {
        if (!input.Input || !input.Input->AnimationClip)
            continue;
        auto* state = player.GetState(GetUniqueName(*input.Input));
        if (!state)
            continue;
        float length = input.Input->AnimationClip->Length();
        float runTime = float(input.Input->GetCurrentRunTime(director));
        state->normalizedTime = length > 0 ? runTime / length : 0;
        state->weight = input.Weight;
    }
    // The pose is written once a frame; the states never run by themselves.
    player.SetAllStatesEnabled(true);
    player.Sample();
    player.SetAllStatesEnabled(false);
}

void TrackedAnimationTrack::Register() {
    ImprovedTimelineTrack::Register<TrackedAnimationClip>(
        Kind, ImprovedTimelineTrack::CreateTrackMixer<TrackedAnimationMixer>());
}

std::vector<const Engine::TrackAsset*> TrackedAnimationTrack::Of(const Engine::TimelineAsset& timeline) {
    std::vector<const Engine::TrackAsset*> tracks;
    for (const auto& track : timeline.Tracks())
        if (track.type == Kind)
            tracks.push_back(&track);
    return tracks;
}

namespace {
/// Its clips carry nothing the game reads.
class ChunkObjectClip : public ImprovedPlayable {
public:
    static Engine::Ref<ChunkObjectClip> FromSettings(const Engine::TimelineClip&) {
        return Engine::New<ChunkObjectClip>();
    }
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset&) override { return nullptr; }
};
} // namespace

void ChunkObjectTrack::Register() { ImprovedTimelineTrack::Register<ChunkObjectClip>(Kind); }

} // namespace Client::Timeline
