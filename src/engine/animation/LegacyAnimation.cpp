/*
 * Animates an object's transforms and float properties from named clips, in one of two ways: a
 * single current clip with an optional cross-fade, or a weighted mix of all enabled states. Each
 * LateUpdate goes through Advance, which moves the clock, to Sample, which chooses PoseStates if
 * any state is enabled and Pose otherwise. Play and CrossFade both go through Begin, which records
 * the pose being left so that Pose can blend away from it. The clock moves only while a clip is
 * playing, and the states' own times are read here but not advanced.
 */
#include "engine/animation/LegacyAnimation.h"

#include "engine/animation/AnimationProperties.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Engine {

void LegacyAnimation::AddClip(Ref<AnimationClip> clip, std::string name) {
    if (!clip)
        return;
    if (name.empty())
        name = clip->Name();
    // A name already taken keeps its entry, with its weight, time and enabled flag, and only its
    // clip is exchanged.
    for (auto& named : _clips)
        if (named.name == name) {
            named.clip = std::move(clip);
            return;
        }
    _clips.push_back({std::move(name), std::move(clip)});
}

// The result points at the stored entry, so changes made through it show at the next Sample.
LegacyAnimation::State* LegacyAnimation::GetState(std::string_view name) {
    for (auto& state : _clips)
        if (state.name == name)
            return &state;
    return nullptr;
}

void LegacyAnimation::SetAllStatesEnabled(bool enabled) {
    for (auto& state : _clips)
        state.enabled = enabled;
}

Ref<AnimationClip> LegacyAnimation::GetClip(std::string_view name) const {
    for (const auto& named : _clips)
        if (named.name == name)
            return named.clip;
    return nullptr;
}

// Compares clips, not names: a clip added under two names counts as playing under both. The test
// of _current keeps an unknown name, which gives null, from matching.
bool LegacyAnimation::IsPlaying(std::string_view name) const {
    return _playing && _current && _current == GetClip(name);
}

bool LegacyAnimation::Begin(std::string_view name, float fade) {
    Ref<AnimationClip> clip = name.empty() ? _default : GetClip(name);
    // Returns before any member changes, so a wrong name leaves the current playback running.
    if (!clip) {
        Diagnostics::Report(Severity::Warning, "animation",
                            Format("Animation of \"{0}\": there is no clip \"{1}\"",
                                   OwnerOrNull() ? Name() : "?", name.empty() ? "(default)" : name));
        return false;
    }
    _from.clear();
    // Records the present local pose, but only for what the new clip's tracks move. This must
    // happen before the new clip is first sampled. Starting a fade in the middle of another
    // records the half-blended pose, so the motion does not jump.
    if (fade > 0 && OwnerOrNull())
        for (const auto& track : clip->Tracks())
            if (SceneObject* object = Owner().Find(track.path)) {
                Transform& t = object->GetTransform();
                glm::vec4 v;
                if (track.target == AnimationClip::TrackTarget::Rotation) {
                    glm::quat q = t.LocalRotation();
                    // The rotation is packed as x, y, z, w so that all three kinds of track fit
                    // one vector type; Pose must unpack it in the same order.
                    v = {q.x, q.y, q.z, q.w};
                } else {
                    v = glm::vec4(track.target == AnimationClip::TrackTarget::Position ? t.LocalPosition()
                                                                                       : t.LocalScale(),
                                  0);
                }
                // The reference is weak because an object may be destroyed while the fade is still
                // running.
                _from.push_back({Weak<Transform>(&t), track.target, v});
            }
    _current = clip;
    _time = 0;
    _fade = 0;
    _fadeLength = fade;
    _playing = true;
    return true;
}

bool LegacyAnimation::Play(std::string_view name) { return Begin(name, 0); }
bool LegacyAnimation::CrossFade(std::string_view name, float seconds) { return Begin(name, seconds); }

// Leaves the objects in the pose they have and keeps _current; only the clock is reset.
void LegacyAnimation::Stop() {
    _playing = false;
    _time = 0;
}

// A fade of 0 gives the recorded pose, 1 the clip's alone.
void LegacyAnimation::Pose(float fade) {
    if (!_current || !OwnerOrNull())
        return;
    float length = _current->Length();
    bool loop = _loop || _current->IsLooping();
    // Wraps a looping time into the clip: with a length of 2, a time of 5 becomes 1, and -0.5
    // becomes 1.5, so backward play wraps too. The test of the length avoids dividing by zero.
    float t =
        loop && length > 0 ? _time - std::floor(_time / length) * length : std::clamp(_time, 0.0f, length);
    // The clip is written in full first, because the loop below reads the transforms back as the
    // target of the blend.
    _current->SampleAnimation(Owner(), t);
    if (fade >= 1 || _from.empty())
        return;
    // Part way through a cross-fade: from the pose that was left towards the clip's.
    for (const auto& held : _from) {
        Transform* tr = held.transform.Get();
        if (!tr)
            continue;
        if (held.target == AnimationClip::TrackTarget::Rotation) {
            // The glm constructor takes w first, while the vector holds it last.
            glm::quat from(held.value.w, held.value.x, held.value.y, held.value.z);
            tr->SetLocalRotation(glm::slerp(from, tr->LocalRotation(), fade));
        } else if (held.target == AnimationClip::TrackTarget::Position) {
            tr->SetLocalPosition(glm::mix(glm::vec3(held.value), tr->LocalPosition(), fade));
        } else {
            tr->SetLocalScale(glm::mix(glm::vec3(held.value), tr->LocalScale(), fade));
        }
    }
}

// Adds up weighted samples of all the states before writing anything, so that one state's result
// does not leak into the next. It uses Owner() unchecked; Sample makes sure there is one.
void LegacyAnimation::PoseStates() {
    struct Mix {
        Transform* transform = nullptr;
        AnimationClip::TrackTarget target{};
        glm::vec4 sum{0};
        float weight = 0;
    };
    struct CurveMix {
        FloatProperty property;
        float sum = 0, weight = 0;
    };
    std::vector<Mix> mixes;
    std::map<std::tuple<SceneObject*, std::string, std::string>, CurveMix> curves;
    float total = 0;
    for (const auto& state : _clips) {
        // States skipped here do not count towards the total either.
        if (!state.enabled || !state.clip || state.weight <= 0)
            continue;
        total += state.weight;
        // A normalised time of 1.25 on a clip of 2 seconds is 2.5 seconds, which becomes 0.5 if
        // the clip loops and is clamped to 2 if not.
        float time = state.normalizedTime * state.clip->Length();
        if (state.clip->IsLooping() && state.clip->Length() > 0)
            time -= std::floor(time / state.clip->Length()) * state.clip->Length();
        time = std::clamp(time, 0.0f, state.clip->Length());
        for (const auto& track : state.clip->Tracks()) {
            SceneObject* object = Owner().Find(track.path);
            if (!object)
                continue;
            Transform* t = &object->GetTransform();
            // Keyed by transform and kind of track, so that tracks of different clips moving the
            // same thing meet in one sum.
            auto found = std::find_if(mixes.begin(), mixes.end(), [&](const Mix& m) {
                return m.transform == t && m.target == track.target;
            });
            if (found == mixes.end())
                found = mixes.insert(mixes.end(), Mix{t, track.target});
            glm::vec4 value;
            if (track.target == AnimationClip::TrackTarget::Rotation) {
                glm::quat q = AnimationClip::SampleRotation(track, time);
                value = {q.x, q.y, q.z, q.w};
                // Quaternions of one rotation add up only on the same side of the sphere.
                if (found->weight > 0 && glm::dot(value, found->sum) < 0)
                    value = -value;
            } else {
                value = glm::vec4(AnimationClip::SampleVector(track, time), 0);
            }
            found->sum += value * state.weight;
            found->weight += state.weight;
        }
        for (const auto& curve : state.clip->Curves())
            if (SceneObject* object = Owner().Find(curve.path)) {
                // The property is looked up only when its key first appears; a curve whose
                // property the object lacks is skipped.
                auto key = std::make_tuple(object, curve.kind, curve.property);
                auto found = curves.find(key);
                if (found == curves.end()) {
                    auto property = AnimationProperties::Find(*object, curve.kind, curve.property);
                    if (!property)
                        continue;
                    found = curves.emplace(key, CurveMix{*property}).first;
                }
                found->second.sum += curve.curve.Evaluate(time) * state.weight;
                found->second.weight += state.weight;
            }
    }
    if (total <= 0)
        return;
    // Below a whole weight the rest of the pose stays as it was.
    float kept = std::max(0.0f, 1 - total), scale = 1 / std::max(total, 1.0f);
    // Weights adding up to 0.75 give a scale of 1 and keep 0.25 of the present pose; weights
    // adding up to 4 give a scale of 0.25 and keep nothing.
    for (const auto& mix : mixes) {
        Transform& t = *mix.transform;
        if (mix.target == AnimationClip::TrackTarget::Rotation) {
            glm::quat now = t.LocalRotation();
            glm::vec4 rest{now.x, now.y, now.z, now.w};
            // A quaternion and its negative are the same rotation, but adding them with opposite
            // signs would cancel them out, so the present one is turned to the side of the sum.
            if (glm::dot(rest, mix.sum) < 0)
                rest = -rest;
            glm::vec4 v = mix.sum * scale + rest * kept;
            glm::quat q(v.w, v.x, v.y, v.z);
            // A sum of zero length has no direction to normalise, so the present rotation stays.
            t.SetLocalRotation(glm::length(v) > 0 ? glm::normalize(q) : now);
        } else {
            glm::vec3 rest =
                mix.target == AnimationClip::TrackTarget::Position ? t.LocalPosition() : t.LocalScale();
            glm::vec3 v = glm::vec3(mix.sum) * scale + rest * kept;
            if (mix.target == AnimationClip::TrackTarget::Position)
                t.SetLocalPosition(v);
            else
                t.SetLocalScale(v);
        }
    }
    for (auto& [key, mix] : curves)
        mix.property.set(mix.sum * scale + mix.property.get() * kept);
}

void LegacyAnimation::Sample() {
    // The enabled flag alone decides: an enabled state of weight 0 still keeps Pose from running.
    if (OwnerOrNull() &&
        std::any_of(_clips.begin(), _clips.end(), [](const State& s) { return s.enabled; })) {
        PoseStates();
        return;
    }
    // Half a second into a fade of 2 seconds gives 0.25. Play sets a length of 0, which takes the
    // clip in full and avoids the division.
    Pose(_fadeLength > 0 ? std::clamp(_fade / _fadeLength, 0.0f, 1.0f) : 1.0f);
}

void LegacyAnimation::Advance(float seconds) {
    if (!_playing || !_current)
        return;
    // Speed scales the clip's time but not the fade's, so a cross-fade takes its stated seconds at
    // any speed.
    _time += seconds * _speed;
    _fade += seconds;
    // Sampling comes before the end test, so the frame that passes the end still writes the
    // clamped final pose.
    Sample();
    bool loop = _loop || _current->IsLooping();
    if (!loop && _time >= _current->Length())
        _playing = false; // a one-shot ends on its last pose
}

void LegacyAnimation::Awake() {
    if (_playAutomatically && _default)
        Play();
}

void LegacyAnimation::LateUpdate() { Advance(Time::DeltaTime()); }

void LegacyAnimation::Read(TemplateReader& reader) {
    const auto& json = reader.Json();
    auto clip = [&](const nlohmann::json& value) {
        if (!value.is_object() || !value.contains("Model") || !value.contains("Clip"))
            reader.Fail("a clip is {\"Model\": address, \"Clip\": name}");
        try {
            return AnimationClip::Load(value["Model"].get<std::string>(), value["Clip"].get<std::string>());
        } catch (const std::exception& e) {
            reader.Fail(e.what());
        }
    };
    // The list is read before "play", because the default falls back to its first clip.
    if (auto it = json.find("clips"); it != json.end()) {
        if (!it->is_array())
            reader.Fail("\"clips\" is a list of clips");
        for (const auto& c : *it)
            AddClip(clip(c));
    }
    // This only chooses the default clip; Awake decides whether it starts. The clip is also added
    // to the list so that it can be found by name, and null counts as absent.
    if (auto it = json.find("play"); it != json.end() && !it->is_null()) {
        _default = clip(*it);
        AddClip(_default);
    } else if (!_clips.empty()) {
        _default = _clips.front().clip;
    }
    // True makes every clip repeat; false leaves the choice to each clip's own setting. Unlike
    // "play", an explicit null is an error here.
    if (auto it = json.find("loop"); it != json.end()) {
        if (!it->is_boolean())
            reader.Fail("\"loop\" is true or false");
        _loop = it->get<bool>();
    }
}

} // namespace Engine
