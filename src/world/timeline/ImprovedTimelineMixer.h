#pragma once

#include "world/timeline/ImprovedPlayable.h"

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

#include <span>
#include <vector>

namespace Client::Timeline {

/// One input of a typed mixer: the mixer's weight of it and its clip's behaviour (null when
/// the clip's behaviour is of another kind).
template <class TBehaviour>
struct BehaviourInput {
    float Weight = 0;
    TBehaviour* Input = nullptr;
    const Engine::ClipPlayable* Playable = nullptr;
};

/// The mixer of a game track that drives one component: it takes the track's binding when it
/// is a `TBinding`, hears the director's play and pause (the engine's own hooks) and the run's end
/// (`OnStopped`), and is handed every frame the behaviours of its clips with their weights. Without a binding
/// of its kind it does nothing.
template <class TBinding, class TBehaviour, class TPlayable>
class ImprovedTimelineMixer : public Engine::TrackMixer {
public:
    Engine::Weak<TBinding> Binding;
    Engine::Weak<Engine::SceneObject> BindingSceneNode;
    /// The director whose run built the mixer; its play and pause reach `OnPlayed` and
    /// `OnPaused`, the end of its run `OnStopped`.
    Engine::Weak<Engine::PlayableDirector> Director;

    bool BindingAvailable() const { return Binding.Get() && BindingSceneNode.Get(); }

    /// A component of the kind, or an object carrying one.
    void InitializeBinding(Engine::Object* binding) {
        auto* typed = dynamic_cast<TBinding*>(binding);
        if (!typed)
            if (auto* object = dynamic_cast<Engine::SceneObject*>(binding))
                typed = object->GetComponent<TBinding>();
        Binding = Engine::Weak<TBinding>(typed);
        BindingSceneNode = Engine::Weak<Engine::SceneObject>(typed ? typed->OwnerOrNull() : nullptr);
    }

    /// Ties the mixer to the director of its run.
    void InitializeDirector(Engine::PlayableDirector& director) {
        Director = Engine::Weak<Engine::PlayableDirector>(&director);
    }

    void OnGraphStart(Engine::PlayableDirector& director, const Engine::TrackAsset& track) override {
        InitializeDirector(director);
        InitializeBinding(director.GetGenericBinding(track.binding.empty() ? track.name : track.binding));
        std::vector<TPlayable*> clips;
        _assets.clear();
        for (const auto& clip : track.clips) {
            auto* asset = dynamic_cast<TPlayable*>(clip.asset.Get());
            Engine::Ref<TPlayable> made =
                asset ? Engine::Ref<TPlayable>(asset) : TPlayable::FromSettings(clip);
            made->Clip = &clip;
            clips.push_back(made.Get());
            _assets.push_back(made);
        }
        InternalInitialize(clips);
    }

    void ProcessFrame(Engine::PlayableDirector& director, const Engine::FrameData& frame, Engine::Object*,
                      std::span<const Engine::MixerInput> inputs) final {
        if (BindingAvailable())
            Update(director, frame, GetAllBehaviourInputs(inputs));
    }

    /// The run ends: the director stopped or is going.
    void OnPlayableDestroy(Engine::PlayableDirector& director) override { OnStopped(director); }
    virtual void OnStopped(Engine::PlayableDirector&) {}

    static std::vector<BehaviourInput<TBehaviour>>
    GetAllBehaviourInputs(std::span<const Engine::MixerInput> inputs) {
        std::vector<BehaviourInput<TBehaviour>> all;
        all.reserve(inputs.size());
        for (const auto& input : inputs)
            all.push_back({input.weight, dynamic_cast<TBehaviour*>(input.behaviour), input.playable});
        return all;
    }

protected:
    virtual void Update(Engine::PlayableDirector& director, const Engine::FrameData& frame,
                        const std::vector<BehaviourInput<TBehaviour>>& inputs) = 0;
    /// The track's clip assets in clip order, once the binding is known.
    virtual void InternalInitialize(const std::vector<TPlayable*>& clips) = 0;

private:
    std::vector<Engine::Ref<TPlayable>> _assets;
};

} // namespace Client::Timeline
