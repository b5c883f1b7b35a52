/*
 * Holds a clip's keyed transform tracks, property curves and timed events, and poses a scene
 * hierarchy at a given time. FromModel builds a clip from a model's animation data through the
 * same adding methods other callers use, and Load caches the result by model address and clip
 * name. The adding methods keep two things in order: the length grows to cover the latest key, and
 * events stay sorted by time. Sampling finds the surrounding keys with Locate and blends them
 * according to the track's interpolation.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationProperties.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Model.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <map>

namespace Engine {

// Path, kind and property together identify a curve, so setting one again replaces it. An empty
// curve removes the binding, and the length does not shrink when that happens.
void AnimationClip::SetCurve(std::string_view path, std::string_view kind, std::string_view property,
                             AnimationCurve curve) {
    auto it = std::find_if(_curves.begin(), _curves.end(), [&](const CurveBinding& b) {
        return b.path == path && b.kind == kind && b.property == property;
    });
    if (curve.Empty()) {
        if (it != _curves.end())
            _curves.erase(it);
        return;
    }
    // Has to read the curve before it is moved away below.
    _length = std::max(_length, curve.EndTime());
    if (it != _curves.end())
        it->curve = std::move(curve);
    else
        _curves.push_back({std::string(path), std::string(kind), std::string(property), std::move(curve)});
}

void AnimationClip::AddTrack(TransformTrack track) {
    // Takes the last time as the latest, so key times must be ascending; Locate's binary search
    // depends on this too.
    if (!track.times.empty())
        _length = std::max(_length, track.times.back());
    _tracks.push_back(std::move(track));
}

// Leaves the length and the events as they are.
void AnimationClip::ClearCurves() {
    _curves.clear();
    _tracks.clear();
}

void AnimationClip::AddEvent(AnimationEvent event) {
    // Inserts after events of equal time, so those at the same moment keep the order in which they
    // were added.
    auto at = std::upper_bound(_events.begin(), _events.end(), event.time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    _events.insert(at, std::move(event));
}

void AnimationClip::AddMarker(float time, const std::string& function, std::string text) {
    AnimationEvent event;
    event.time = time;
    // Without a function name the event keeps its default one; the text is stored either way.
    if (!function.empty())
        event.functionName = function;
    event.stringParameter = std::move(text);
    AddEvent(std::move(event));
}

void AnimationClip::SetEvents(std::vector<AnimationEvent> events) {
    _events.clear();
    // Goes through AddEvent so that a list in any order ends up sorted.
    for (auto& event : events)
        AddEvent(std::move(event));
}

namespace {

/// The key before `time` and how far towards the next one it lies.
struct Span {
    size_t key;
    float s;
    float dt;
};

Span Locate(const std::vector<float>& times, float time) {
    // Times outside the keys hold the first or last key. Both cases return s = 0, which also tells
    // Sample not to read a following key.
    if (times.size() < 2 || time <= times.front())
        return {0, 0.0f, 0.0f};
    if (time >= times.back())
        return {times.size() - 1, 0.0f, 0.0f};
    // With times {0, 1, 3} and time 2, next is 2, so the result is key 1 with dt = 2 and s = 0.5.
    size_t next = size_t(std::upper_bound(times.begin(), times.end(), time) - times.begin());
    float dt = times[next] - times[next - 1];
    return {next - 1, dt > 0 ? (time - times[next - 1]) / dt : 0.0f, dt};
}

template <int N>
void Sample(const AnimationClip::TransformTrack& track, float time, float* out) {
    Span at = Locate(track.times, time);
    bool cubic = track.interpolation == AnimationClip::Interpolation::CubicSpline;
    // A cubic key stores in-tangent, value and out-tangent in a row, N floats each. For N = 3 the
    // stride is 9, and the value of key 1 begins at 9 + 3 = 12.
    size_t stride = size_t(N) * (cubic ? 3 : 1);
    const float* a = &track.values[at.key * stride + (cubic ? N : 0)];
    if (at.s == 0.0f || track.interpolation == AnimationClip::Interpolation::Step) {
        std::copy(a, a + N, out);
        return;
    }
    const float* b = &track.values[(at.key + 1) * stride + (cubic ? N : 0)];
    if (!cubic) {
        for (int i = 0; i < N; ++i)
            out[i] = a[i] + (b[i] - a[i]) * at.s;
        return;
    }
    // The segment leaves key a by its out-tangent, just after its value, and enters key b by its
    // in-tangent, just before its value.
    const float* outTangent = a + N;
    const float* inTangent = b - N;
    float s = at.s, s2 = s * s, s3 = s2 * s;
    // Cubic Hermite weights. At s = 0.5 they are 0.5, 0.125, 0.5 and -0.125; the tangents are
    // slopes per unit of time, hence the factor dt.
    float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
    for (int i = 0; i < N; ++i)
        out[i] = h00 * a[i] + h10 * at.dt * outTangent[i] + h01 * b[i] + h11 * at.dt * inTangent[i];
}

} // namespace

glm::vec3 AnimationClip::SampleVector(const TransformTrack& track, float time) {
    glm::vec3 v(0);
    // Locate answers key 0 even for an empty list, so this test keeps Sample from indexing values
    // that do not exist.
    if (!track.times.empty())
        Sample<3>(track, time, &v.x);
    return v;
}

glm::quat AnimationClip::SampleRotation(const TransformTrack& track, float time) {
    if (track.times.empty())
        return glm::quat(1, 0, 0, 0);
    float f[4];
    Span at = Locate(track.times, time);
    // Step and cubic tracks, and times that hit a key or lie outside the keys, take the general
    // path below.
    if (track.interpolation == Interpolation::Linear && at.s > 0.0f) {
        // Rotations turn the short way round, at an even speed.
        const float* a = &track.values[at.key * 4];
        const float* b = a + 4;
        // Values are stored as x, y, z, w, while the glm constructor takes w first.
        glm::quat qa(a[3], a[0], a[1], a[2]), qb(b[3], b[0], b[1], b[2]);
        return glm::normalize(glm::slerp(qa, qb, at.s));
    }
    Sample<4>(track, time, f);
    glm::quat q(f[3], f[0], f[1], f[2]);
    // Blending components does not keep unit length, so the result is normalised; a zero
    // quaternion becomes the identity instead of dividing by zero.
    float length = glm::length(q);
    return length > 0 ? q / length : glm::quat(1, 0, 0, 0);
}

// Tracks are applied before curves, so a curve bound to the same property has the last word. Paths
// or properties that the hierarchy lacks are skipped, which lets a clip run on a partial one. The
// time is used as given, without wrapping for looping clips.
void AnimationClip::SampleAnimation(SceneObject& root, float time) const {
    for (const auto& track : _tracks) {
        SceneObject* object = root.Find(track.path);
        if (!object)
            continue;
        Transform& t = object->GetTransform();
        if (track.target == TrackTarget::Rotation)
            t.SetLocalRotation(SampleRotation(track, time));
        else if (track.target == TrackTarget::Position)
            t.SetLocalPosition(SampleVector(track, time));
        else
            t.SetLocalScale(SampleVector(track, time));
    }
    for (const auto& curve : _curves)
        if (SceneObject* object = root.Find(curve.path))
            if (auto property = AnimationProperties::Find(*object, curve.kind, curve.property))
                property->set(curve.curve.Evaluate(time));
}

Ref<AnimationClip> AnimationClip::FromModel(const Model& model, std::string_view name) {
    const Model::Animation* animation = model.FindAnimation(name);
    if (!animation)
        throw InvalidArgumentError(Format("Model \"{0}\" has no clip \"{1}\"", model.Address(), name));
    auto clip = New<AnimationClip>(animation->name);
    for (const auto& channel : animation->channels) {
        TransformTrack track;
        track.path = model.NodePath(channel.node);
        // Position is the fallback for any target other than rotation and scale, as linear is for
        // the interpolation below.
        track.target = channel.target == Model::Channel::Target::Rotation ? TrackTarget::Rotation
                       : channel.target == Model::Channel::Target::Scale  ? TrackTarget::Scale
                                                                          : TrackTarget::Position;
        track.interpolation =
            channel.interpolation == Model::Channel::Interpolation::Step          ? Interpolation::Step
            : channel.interpolation == Model::Channel::Interpolation::CubicSpline ? Interpolation::CubicSpline
                                                                                  : Interpolation::Linear;
        track.times = channel.times;
        track.values = channel.values;
        clip->AddTrack(std::move(track));
    }
    for (const auto& curve : animation->curves) {
        clip->SetCurve(curve.path, curve.kind, curve.property, AnimationCurve::FromFlatKeys(curve.keys));
    }
    // Set after the tracks and curves, because adding those can raise the length.
    clip->SetLength(animation->length);
    clip->SetLooping(animation->loop);
    for (const auto& marker : animation->markers)
        clip->AddMarker(marker.time, marker.function, marker.text);
    return clip;
}

namespace {
std::map<std::string, Ref<AnimationClip>, std::less<>>& Loaded() {
    static std::map<std::string, Ref<AnimationClip>, std::less<>> loaded;
    static bool registered = false;
    if (!registered) {
        // Set once and not undone by a reset, so the hook that empties the map is registered a
        // single time.
        registered = true;
        StaticReset::Register("animation.clips", [] { Loaded().clear(); });
    }
    return loaded;
}
} // namespace

Ref<AnimationClip> AnimationClip::Load(std::string_view modelAddress, std::string_view clipName) {
    // The key joins both names, as in "model#clip". Callers asking for the same pair share one
    // clip object, so a change made to it shows for all of them.
    std::string key = std::string(modelAddress) + "#" + std::string(clipName);
    auto& loaded = Loaded();
    if (auto it = loaded.find(key); it != loaded.end())
        return it->second;
    auto model = Model::Load(modelAddress);
    // Throws for an unknown clip name before anything is stored, so a failed load is tried afresh
    // next time.
    auto clip = FromModel(*model, clipName);
    loaded.emplace(std::move(key), clip);
    return clip;
}

} // namespace Engine
