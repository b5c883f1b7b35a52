#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Component.h"

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Transform;

/// The older clip player: a list of clips by name on an object, one playing at a time (with
/// a cross-fade from the pose it leaves), once or looping, posing the object's hierarchy
/// after the game's update. No state machine; for that, use an Animator.
///
/// Each clip is also a state that code can drive by hand: a share of the clip's length, a
/// weight and an enabled flag. `Sample` then poses the weighted mix of the enabled states in
/// place of the playing clip, so one call writes several clips at once.
class LegacyAnimation : public Cloneable<LegacyAnimation, Component> {
public:
    struct State {
        std::string name;
        Ref<AnimationClip> clip;
        float normalizedTime = 0; ///< 0 at the clip's start, 1 at its end
        float weight = 1;
        bool enabled = false;
    };

    void AddClip(Ref<AnimationClip> clip, std::string name = {});
    Ref<AnimationClip> GetClip(std::string_view name) const;
    int ClipCount() const { return int(_clips.size()); }
    /// Null when there is no clip of that name.
    State* GetState(std::string_view name);
    std::vector<State>& States() { return _clips; }
    void SetAllStatesEnabled(bool enabled);
    /// The clip played when the object wakes, and by Play without a name.
    const Ref<AnimationClip>& DefaultClip() const { return _default; }
    void SetDefaultClip(Ref<AnimationClip> clip) { _default = std::move(clip); }
    bool PlayAutomatically() const { return _playAutomatically; }
    void SetPlayAutomatically(bool play) { _playAutomatically = play; }
    /// Every clip repeats, whatever its own setting says.
    bool Loops() const { return _loop; }
    void SetLoops(bool loop) { _loop = loop; }

    /// From the start; false (and a warning) when there is no such clip.
    bool Play(std::string_view name = {});
    bool CrossFade(std::string_view name, float seconds = 0.3f);
    void Stop();
    bool IsPlaying() const { return _playing; }
    bool IsPlaying(std::string_view name) const;
    /// Seconds into the playing clip.
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }
    /// Poses the hierarchy now: the enabled states mixed by weight when there are any, else the
    /// playing clip at the current time. Weights below one in all keep that share of the pose
    /// the hierarchy had; above one they are scaled down to one.
    void Sample();
    /// Moves on by `seconds` and poses (the frame does this itself).
    void Advance(float seconds);

protected:
    void Awake() override;
    void LateUpdate() override;
    void Read(TemplateReader& reader) override;

private:
    struct Held {
        Weak<Transform> transform;
        AnimationClip::TrackTarget target;
        glm::vec4 value;
    };
    bool Begin(std::string_view name, float fade);
    void Pose(float fade);
    void PoseStates();

    std::vector<State> _clips;
    Ref<AnimationClip> _default, _current;
    std::vector<Held> _from; ///< the pose a cross-fade leaves
    bool _playAutomatically = true;
    bool _loop = false;
    bool _playing = false;
    float _time = 0, _speed = 1, _fade = 0, _fadeLength = 0;
};

} // namespace Engine
