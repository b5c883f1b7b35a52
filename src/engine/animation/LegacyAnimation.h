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
class LegacyAnimation : public Cloneable<LegacyAnimation, Component> {
public:
    void AddClip(Ref<AnimationClip> clip, std::string name = {});
    Ref<AnimationClip> GetClip(std::string_view name) const;
    int ClipCount() const { return int(_clips.size()); }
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
    /// Poses the hierarchy now at the current time.
    void Sample();
    /// Moves on by `seconds` and poses (the frame does this itself).
    void Advance(float seconds);

protected:
    void Awake() override;
    void LateUpdate() override;
    void Read(TemplateReader& reader) override;

private:
    struct Named {
        std::string name;
        Ref<AnimationClip> clip;
    };
    struct Held {
        Weak<Transform> transform;
        AnimationClip::TrackTarget target;
        glm::vec4 value;
    };
    bool Begin(std::string_view name, float fade);
    void Pose(float fade);

    std::vector<Named> _clips;
    Ref<AnimationClip> _default, _current;
    std::vector<Held> _from; ///< the pose a cross-fade leaves
    bool _playAutomatically = true;
    bool _loop = false;
    bool _playing = false;
    float _time = 0, _speed = 1, _fade = 0, _fadeLength = 0;
};

} // namespace Engine
