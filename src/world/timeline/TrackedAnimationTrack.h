#pragma once

#include "world/timeline/ImprovedTimelineMixer.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"

namespace Engine {
class LegacyAnimation;
}

namespace Client::Timeline {

/// The behaviour of a tracked animation clip: the animation it plays.
class TrackedAnimationBehaviour : public ImprovedTimelineBehaviour {
public:
    Engine::Ref<Engine::AnimationClip> AnimationClip;
};

/// A clip of a tracked animation track. Its template's animation is the clip's own animation
/// unless code gave it another.
class TrackedAnimationClip : public ImprovedPlayable {
public:
    Engine::Ref<TrackedAnimationBehaviour> Template = Engine::New<TrackedAnimationBehaviour>();

    static Engine::Ref<TrackedAnimationClip> FromSettings(const Engine::TimelineClip& clip);
    Engine::Ref<Engine::ClipBehaviour> CreatePlayable(const Engine::TrackAsset& track) override;
};

/// Plays the clips under the playhead on the bound animator's object through the clip player's
/// states, each at its own time and weight, in one sample a frame. The animators of the bound
/// hierarchy are switched off when the run is built and stay off: what the track binds belongs
/// to the cutscene.
class TrackedAnimationMixer
    : public ImprovedTimelineMixer<Engine::Animator, TrackedAnimationBehaviour, TrackedAnimationClip> {
public:
    /// Every animator on the active objects under the root of the bound object.
    void SetAllAnimatorsActive(bool active);
    /// The clip player of the bound object, added (not playing by itself) when it has none.
    Engine::LegacyAnimation& GetOrAddComponent();
    /// The state name of a clip: its animation's name and the behaviour's identifier, so two
    /// clips of one animation have states of their own.
    static std::string GetUniqueName(const TrackedAnimationBehaviour& behaviour);

protected:
    void Update(Engine::PlayableDirector& director, const Engine::FrameData& frame,
                const std::vector<BehaviourInput<TrackedAnimationBehaviour>>& inputs) override;
    void InternalInitialize(const std::vector<TrackedAnimationClip*>& clips) override;

private:
    bool _clipsAdded = false;
};

/// The track kind; the world's flip-book animator reads its clips to follow them.
class TrackedAnimationTrack {
public:
    static constexpr const char* Kind = "tracked";
    static void Register();
    /// The tracks of that kind in a timeline, in track order.
    static std::vector<const Engine::TrackAsset*> Of(const Engine::TimelineAsset& timeline);
};

/// A track kind of its own for timeline content, with no behaviour.
class ChunkObjectTrack {
public:
    static constexpr const char* Kind = "chunk";
    static void Register();
};

} // namespace Client::Timeline
