// The engine's own track kinds: animation, activation, audio and signal.
#include "engine/animation/AnimationMixer.h"
#include "engine/animation/Animator.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/Timeline.h"

#include <map>

namespace Engine {

namespace {

// Accepts an animator, a scene object or another component as the binding. An animator on the
// object itself wins over one among its children. A null binding fails every cast and gives null.
Animator* AnimatorOf(Object* binding) {
    if (auto* animator = dynamic_cast<Animator*>(binding))
        return animator;
    if (auto* object = dynamic_cast<SceneObject*>(binding)) {
        if (auto* animator = object->GetComponent<Animator>())
            return animator;
        return object->GetComponentInChildren<Animator>(true);
    }
    // The owner is tested first, so a component without one yields null instead of a lookup.
    if (auto* component = dynamic_cast<Component*>(binding))
        return component->OwnerOrNull() ? component->GetComponent<Animator>() : nullptr;
    return nullptr;
}

SceneObject* ObjectOf(Object* binding) {
    if (auto* object = dynamic_cast<SceneObject*>(binding))
        return object;
    if (auto* component = dynamic_cast<Component*>(binding))
        return component->OwnerOrNull();
    return nullptr;
}

/// Poses the bound animator from the clips under the playhead; while no clip plays, the
/// animator's own state machine shows.
class AnimationTrackMixer : public TrackMixer {
public:
    void ProcessFrame(PlayableDirector& director, const FrameData&, Object* binding,
                      std::span<const MixerInput> inputs) override {
        Animator* animator = AnimatorOf(binding);
        float total = 0;
        // Clips without an animation do not count, so a track that has only such clips under the
        // playhead gives the animator back.
        for (const auto& input : inputs)
            total += input.playable->clip->animation ? input.weight : 0.0f;
        if (!animator || total <= 0) {
            Release();
            return;
        }
        // The mixer is kept from frame to frame and made anew only when it is gone, no longer
        // valid, or the binding now leads to another animator. Its input count stays right because
        // the director passes one input for each clip of the track.
        if (!_mixer || !_mixer->IsValid() || _animator.Get() != animator) {
            Release();
            _mixer = AnimationMixer::Create(*animator, int(inputs.size()));
            _mixer->SetManual(true);
            _animator = Weak<Animator>(animator);
        }
        // Clips that are not playing are written too, with weight 0, so a clip the playhead has
        // left stops contributing.
        for (size_t i = 0; i < inputs.size(); ++i) {
            const auto& input = inputs[i];
            _mixer->SetInput(int(i), input.playable->clip->animation, input.playable->localTime);
            _mixer->SetInputWeight(int(i), input.weight);
        }
    }
    void OnPlayableDestroy(PlayableDirector&) override { Release(); }

private:
    // May be called repeatedly. _animator can stay as it is, because a null _mixer alone forces a
    // new one.
    void Release() {
        if (_mixer)
            _mixer->Destroy();
        _mixer = nullptr;
    }
    Ref<AnimationMixer> _mixer;
    Weak<Animator> _animator;
};

/// The bound object is active inside a clip (or as the clip says) and inactive outside them.
class ActivationTrackMixer : public TrackMixer {
public:
    void ProcessFrame(PlayableDirector&, const FrameData&, Object* binding,
                      std::span<const MixerInput> inputs) override {
        SceneObject* object = ObjectOf(binding);
        if (!object)
            return;
        bool inside = false, active = false, allInactive = !inputs.empty();
        for (const auto& input : inputs) {
            allInactive &= !input.playable->clip->active;
            if (input.playable->active) {
                inside = true;
                active |= input.playable->clip->active;
            }
        }
        // Outside the clips the object is inactive, unless every clip on the track says inactive;
        // then it is active there. A track with one inactive clip thus hides the object during the
        // clip and shows it before and after. A track without clips gives false.
        bool want = inside ? active : allInactive;
        if (object->ActiveSelf() != want)
            object->SetActive(want);
    }
};

/// One sound a clip: started when the clip becomes active (from where the playhead is in it),
/// paused with the timeline, stopped when the clip is left or the run ends.
class AudioClipBehaviour : public ClipBehaviour {
public:
    void OnBehaviourPlay(ClipPlayable& playable, const FrameData&) override {
        const auto& player = Timeline::GetAudioPlayer();
        // A handle still held here belongs to a sound that was paused, so it goes on where it was
        // instead of starting a second time.
        if (_handle && player.pause) {
            player.pause(*_handle, false);
            return;
        }
        if (!player.start) {
            // Shared by all audio clips, so the warning is reported once and not at each clip.
            static bool said = false;
            if (!said)
                Diagnostics::Report(Severity::Warning, "timeline",
                                    "no sound player is installed; audio clips are silent");
            said = true;
            return;
        }
        // The director sets localTime before it calls this hook, so entering a clip halfway starts
        // the sound halfway.
        _handle = player.start(playable.clip->sound, playable.localTime, playable.director->Owner());
    }
    void OnBehaviourPause(ClipPlayable& playable, const FrameData&) override {
        const auto& player = Timeline::GetAudioPlayer();
        if (!_handle)
            return;
        // Paused inside the clip keeps the sound for the resume; leaving the clip ends it.
        if (playable.active && playable.director->State() == PlayState::Paused && player.pause) {
            player.pause(*_handle, true);
            return;
        }
        End();
    }
    void OnPlayableDestroy(ClipPlayable&) override { End(); }

private:
    // Clearing the handle makes a second call harmless: a teardown during play calls
    // OnBehaviourPause and then OnPlayableDestroy, and both end up here.
    void End() {
        const auto& player = Timeline::GetAudioPlayer();
        if (_handle && player.stop)
            player.stop(*_handle);
        _handle = nullptr;
    }
    Ref<Object> _handle;
};

// Built on first use, so it can be called during static initialisation.
Timeline::AudioPlayer& Player() {
    static Timeline::AudioPlayer player;
    return player;
}

} // namespace

void Timeline::SetAudioPlayer(AudioPlayer player) { Player() = std::move(player); }
const Timeline::AudioPlayer& Timeline::GetAudioPlayer() { return Player(); }

// Each kind gives a mixer factory and then a behaviour factory. With an empty mixer factory the
// director uses a plain TrackMixer; with an empty behaviour factory the clips have no behaviour.
void RegisterBuiltinTracks() {
    TrackKinds::Register("animation",
                         {[](const TrackAsset&) { return Ref<TrackMixer>(New<AnimationTrackMixer>()); }, {}});
    TrackKinds::Register(
        "activation", {[](const TrackAsset&) { return Ref<TrackMixer>(New<ActivationTrackMixer>()); }, {}});
    TrackKinds::Register("audio", {{}, [](const TrackAsset&, const TimelineClip&) {
                                       return Ref<ClipBehaviour>(New<AudioClipBehaviour>());
                                   }});
    // Signals are sent by the director itself as the playhead passes them.
    TrackKinds::Register("signal", {{}, {}});
}

namespace {
// The transparent std::less<> lets Find look up a string_view without making a string.
std::map<std::string, TrackKinds::Kind, std::less<>>& Kinds() {
    static std::map<std::string, TrackKinds::Kind, std::less<>> kinds;
    return kinds;
}
} // namespace

// Registering a type again replaces its kind.
void TrackKinds::Register(std::string type, Kind kind) { Kinds()[std::move(type)] = std::move(kind); }

// The pointer stays good while further kinds are registered, because std::map does not move its
// nodes.
const TrackKinds::Kind* TrackKinds::Find(std::string_view type) {
    auto it = Kinds().find(type);
    return it == Kinds().end() ? nullptr : &it->second;
}

} // namespace Engine
