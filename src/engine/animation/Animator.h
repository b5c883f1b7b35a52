#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationMixer.h"
#include "engine/animation/AnimationProperties.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

class Transform;

/// What a layer plays, as the game asks about it.
struct AnimatorStateInfo {
    std::string name; ///< empty when there is no such state (no next state outside a transition)
    std::string layerName;
    std::string tag;
    /// Loops done plus the share of the current one; 1 or more once a one-shot has ended.
    float normalizedTime = 0;
    float length = 0; ///< seconds of one pass at speed 1
    float speed = 1;
    float speedMultiplier = 1;
    bool loop = false;

    /// The state's own name or its full path, "Layer.State".
    bool IsName(std::string_view state) const;
    bool IsTag(std::string_view text) const { return !name.empty() && tag == text; }
};

struct AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 0;
};

/// Runs an animator controller on an object: parameters, layered state machines with
/// cross-fades, blends and clip events, posing the hierarchy below the animated root (the
/// object named by "model", or this one) once a frame after the game's update. A mixer
/// attached to it (`AnimationMixer`) takes its place while it lasts.
class Animator : public Cloneable<Animator, Component> {
public:
    /// Raised after the frame's pose for each event a playing clip passed, in time order; also
    /// for each passage of a loop, however long the frame.
    Event<const AnimationEvent&, const AnimationClip&> EventFired;

    Animator() = default;
    /// A copy has the settings and starts afresh: no listeners, mixer or bound objects.
    Animator(const Animator& other);

    const Ref<AnimatorController>& Controller() const { return _controller; }
    /// Swaps the controller: every layer starts again in its default state, parameters take
    /// their defaults. Null leaves the pose to an attached mixer alone.
    void SetController(Ref<AnimatorController> controller);
    /// Where the clips' paths begin.
    SceneObject& AnimatedRoot() const;
    void SetAnimatedRoot(SceneObject* root);

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    bool HasParameter(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    int GetInteger(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    bool GetBool(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    static constexpr float NoTime = -std::numeric_limits<float>::infinity();
    /// Plays a state at once. `layer` -1 takes the first layer that has it; without a time a
    /// state that already plays goes on where it is, another starts at 0.
    void Play(std::string_view state, int layer = -1, float normalizedTime = NoTime);
    /// Cross-fades over a share of the current state's length.
    void CrossFade(std::string_view state, float normalizedDuration, int layer = -1,
                   float normalizedOffset = NoTime);
    /// Cross-fades over seconds, the destination starting `fixedOffset` seconds in.
    void CrossFadeInFixedTime(std::string_view state, float seconds, int layer = -1, float fixedOffset = 0);
    /// Cross-fades over seconds, the destination starting at a share of its own length.
    void CrossFadeInFixedTimeAt(std::string_view state, float seconds, int layer, float normalizedOffset);

    int LayerCount() const { return int(_layers.size()); }
    std::string GetLayerName(int layer) const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);
    bool HasState(int layer, std::string_view state) const;

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layer) const;
    std::vector<AnimatorClipInfo> GetNextAnimatorClipInfo(int layer) const;

    /// Moves the state machines on by `seconds` and poses the hierarchy at once (the frame
    /// does this itself for enabled animators).
    void Advance(float seconds);
    /// Finds the animated objects again (after the hierarchy changed).
    void Rebind();

    /// The mixer that drives this animator, or null.
    AnimationMixer* Mixer() const { return _mixer.Get(); }

    std::string ToString() const override;

protected:
    void LateUpdate() override;
    void Read(TemplateReader& reader) override;
    void RemapReferences(ReferenceRemap& remap) override;

private:
    friend class AnimationMixer;
    void AttachMixer(const Ref<AnimationMixer>& mixer);
    void DetachMixer(AnimationMixer& mixer);

    struct Value {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct Playing {
        int state = -1;
        double normalized = 0;
    };
    struct LayerRun {
        Playing current, next;
        bool transitioning = false;
        float elapsed = 0, duration = 0;
        float weight = 1;
    };
    struct Slot {
        Weak<Transform> transform;
        AnimationClip::TrackTarget target = AnimationClip::TrackTarget::Position;
        glm::vec4 rest{0};
    };
    struct FloatSlot {
        FloatProperty property;
        float rest = 0;
    };
    struct ClipBinding {
        std::vector<int> tracks;
        std::vector<int> curves;
    };
    struct Contribution {
        const AnimationClip* clip;
        float time;
        float weight;
    };
    struct Pending {
        AnimationEvent event;
        Ref<AnimationClip> clip;
    };

    void Reset();
    const AnimatorController::State* StateOf(int layer, int state) const;
    float StateLength(int layer, int state) const;
    /// What the state `p` plays on `layer` is, for the state queries.
    AnimatorStateInfo StateInfo(int layer, const Playing& p) const;
    float StateSpeed(int layer, int state) const;
    bool StateLoops(int layer, int state) const;
    void BlendWeights(const AnimatorController::State& state, std::vector<float>& weights) const;
    int Parameter(std::string_view name, const char* action) const;
    int ResolveLayer(std::string_view state, int layer, int& found, const char* action) const;
    void Warn(const std::string& message) const;
    bool Holds(const AnimatorController::Transition& transition, double before, double after,
               int layer) const;
    void Consume(const AnimatorController::Transition& transition);
    void StartTransition(int layer, int to, float seconds, double offset);
    void StepLayer(int layer, float seconds);
    void CollectEvents(const AnimationClip& clip, double before, double after, bool loop);
    void Contributions(int layer, std::vector<Contribution>& out) const;
    void StateClips(int layer, const Playing& playing, float weight,
                    std::vector<AnimatorClipInfo>& out) const;
    const ClipBinding& Bind(const AnimationClip& clip);
    SceneObject* Resolve(const std::string& path);
    void Pose(const std::vector<std::vector<Contribution>>& layers, const std::vector<float>& layerWeights);

    Ref<AnimatorController> _controller;
    Weak<SceneObject> _root;
    Weak<SceneObject> _base;
    Ref<AnimationMixer> _mixer;
    float _speed = 1;
    std::vector<Value> _values;
    std::vector<LayerRun> _layers;
    std::vector<Slot> _slots;
    std::vector<FloatSlot> _floats;
    std::unordered_map<std::string, int> _slotIndex;
    std::unordered_map<const AnimationClip*, ClipBinding> _bindings;
    std::vector<Ref<AnimationClip>> _boundClips; ///< keeps the keys of `_bindings` alive
    std::vector<Pending> _pending;
    mutable std::set<std::string, std::less<>> _warned;
    bool _bound = false;
    // Scratch of the pose, kept between frames so a frame allocates nothing.
    std::vector<glm::vec4> _pose, _sum;
    std::vector<float> _weight, _floatPose, _floatSum, _floatWeight;
    std::vector<int> _touched, _touchedFloats;
};

} // namespace Engine
