#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/animation/AnimationEvent.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Model;

/// Keyframed motion of a hierarchy: sampled tracks for the transforms of bones (position,
/// rotation, scale) and float curves for any other property a registered kind exposes
/// (`AnimationProperties`). Tracks name their object by its path of names below the animated
/// root; a clip made from a model names its nodes as the model builds them.
class AnimationClip : public Object {
public:
    enum class TrackTarget { Position, Rotation, Scale };
    enum class Interpolation { Linear, Step, CubicSpline };
    struct TransformTrack {
        std::string path;
        TrackTarget target = TrackTarget::Position;
        Interpolation interpolation = Interpolation::Linear;
        std::vector<float> times;
        std::vector<float> values; ///< 3 floats a key (4 for a rotation), thrice for splines
    };
    struct CurveBinding {
        std::string path;
        std::string kind;     ///< "Transform", "RectTransform", "Graphic", "Material", "SceneObject"
        std::string property; ///< "localPosition.x", "color.a", "_Threshold"...
        AnimationCurve curve;
    };

    AnimationClip() = default;
    explicit AnimationClip(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    /// Seconds; at least the last key of every track and curve.
    float Length() const { return _length; }
    void SetLength(float length) { _length = length; }
    bool IsLooping() const { return _loop; }
    void SetLooping(bool loop) { _loop = loop; }
    float FrameRate() const { return _frameRate; }
    void SetFrameRate(float rate) { _frameRate = rate; }

    /// A float curve; setting one for the same path, kind and property replaces it, and an
    /// empty curve takes it out. The length grows to the curve's end.
    void SetCurve(std::string_view path, std::string_view kind, std::string_view property,
                  AnimationCurve curve);
    void AddTrack(TransformTrack track);
    void ClearCurves();

    const std::vector<TransformTrack>& Tracks() const { return _tracks; }
    const std::vector<CurveBinding>& Curves() const { return _curves; }

    /// Events in time order.
    const std::vector<AnimationEvent>& Events() const { return _events; }
    void AddEvent(AnimationEvent event);
    /// Adds the event a marker of a clip's source places: at `time`, calling `function` (the
    /// trigger every clip calls when empty) with `text`.
    void AddMarker(float time, const std::string& function, std::string text);
    void SetEvents(std::vector<AnimationEvent> events);

    /// A transform track's value at `time` (seconds, clamped to the keys): a position or scale
    /// in xyz, or a rotation.
    static glm::vec3 SampleVector(const TransformTrack& track, float time);
    static glm::quat SampleRotation(const TransformTrack& track, float time);

    /// Poses `root`'s hierarchy at `time` at once, with no animator.
    void SampleAnimation(class SceneObject& root, float time) const;

    /// The clip of a model's animation, with its events.
    static Ref<AnimationClip> FromModel(const Model& model, std::string_view name);
    /// "Models/Bear.glb#Walk" through the asset store; each address is made once and shared.
    /// Throws InvalidArgumentError when the model has no such clip.
    static Ref<AnimationClip> Load(std::string_view modelAddress, std::string_view clipName);

    std::string ToString() const override { return _name; }

private:
    std::string _name;
    float _length = 0;
    float _frameRate = 24;
    bool _loop = false;
    std::vector<TransformTrack> _tracks;
    std::vector<CurveBinding> _curves;
    std::vector<AnimationEvent> _events;
};

} // namespace Engine
