/*
 * Runs a controller's layers as state machines and writes the blended result into the scene. Each
 * LateUpdate calls Advance, which binds clips to slots when needed, steps the layers, gathers
 * weighted clip samples from them or from an attached mixer, poses the objects and then raises the
 * events met on the way. `_values` and `_layers` run parallel to the controller's parameters and
 * layers, and bindings hold indices into `_slots` and `_floats`. Time within a state is
 * normalized: 1.25 is a quarter into the second pass.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/AnimationMixer.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <deque>

namespace Engine {

// Matches "Walk" as well as "Base.Walk" for a state Walk of the layer Base. The size test comes
// first and makes the index of the dot valid. The empty info that failed queries return matches no
// name at all.
bool AnimatorStateInfo::IsName(std::string_view state) const {
    if (name.empty())
        return false;
    if (state == name)
        return true;
    return state.size() == layerName.size() + 1 + name.size() && state.starts_with(layerName) &&
           state[layerName.size()] == '.' && state.ends_with(name);
}

namespace {
constexpr int MaxLoopsInOneFrame = 1000; ///< a frame of minutes on a tiny clip stops somewhere
}

// ---- set-up -------------------------------------------------------------------------------

Animator::Animator(const Animator& other)
    : Cloneable(other), _controller(other._controller), _root(other._root), _speed(other._speed) {
    // Slots and the mixer stay behind, because they belong to the original's objects; the copy
    // binds its own.
    Reset();
    // A copy made while the original plays keeps its parameters and where its layers are.
    _values = other._values;
    _layers = other._layers;
}

void Animator::SetController(Ref<AnimatorController> controller) {
    _controller = std::move(controller);
    // Lets a mistake already reported under the former controller be reported again. Existing
    // slots stay bound through the change, so what the old clips moved goes back to its rest value
    // unless a new clip drives it.
    _warned.clear();
    Reset();
}

void Animator::Reset() {
    _values.clear();
    _layers.clear();
    _pending.clear();
    if (!_controller)
        return;
    for (const auto& p : _controller->Parameters())
        _values.push_back({p.defaultFloat, p.defaultInt, p.defaultBool});
    for (const auto& l : _controller->Layers()) {
        LayerRun run;
        run.weight = l.weight;
        // A layer without states gets -1, which StepLayer and StateOf take as nothing playing.
        run.current.state = l.states.empty() ? -1 : l.defaultState;
        _layers.push_back(run);
    }
    _bound = false;
}

SceneObject& Animator::AnimatedRoot() const {
    SceneObject* root = _root.Get();
    return root ? *root : Owner();
}

void Animator::SetAnimatedRoot(SceneObject* root) {
    _root = Weak<SceneObject>(root);
    Rebind();
}

// Drops the slots together with their rest values. The next binding reads those anew from the
// objects as they stand then, including whatever pose was last written to them.
void Animator::Rebind() {
    _base = nullptr;
    _slots.clear();
    _floats.clear();
    _slotIndex.clear();
    _bindings.clear();
    _boundClips.clear();
    _bound = false;
}

std::string Animator::ToString() const {
    return Format("Animator of \"{0}\" (controller \"{1}\")", OwnerOrNull() ? Name() : std::string("?"),
                  _controller ? _controller->Name() : std::string("none"));
}

void Animator::Warn(const std::string& message) const {
    // The size is tested before inserting, so 65 different messages get through and later ones are
    // dropped until the controller is set again.
    if (_warned.size() > 64 || !_warned.insert(message).second)
        return; // the same mistake every frame is said once
    Diagnostics::Report(Severity::Warning, "animation", ToString() + ": " + message);
}

void Animator::Read(TemplateReader& reader) {
    if (JsonFields::Has(reader, "controller")) {
        std::string address = JsonFields::String(reader, "controller", "");
        if (!address.empty()) {
            try {
                SetController(AnimatorController::Load(address));
            } catch (const std::exception& e) {
                reader.Fail(e.what());
            }
        }
    }
    reader.Reference("model", _root);
}

void Animator::RemapReferences(ReferenceRemap& remap) {
    remap(_root);
    // Bindings found below the former root would go on moving its objects.
    Rebind();
}

// ---- parameters ---------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, const char* action) const {
    // The index serves both the controller's parameter list and `_values`, which Reset fills in
    // the same order. An unknown name is warned about; getters then return 0 or false and setters
    // do nothing.
    int index = _controller ? _controller->FindParameter(name) : -1;
    if (index < 0)
        Warn(Format("{0} \"{1}\": there is no such parameter", action, name));
    return index;
}

bool Animator::HasParameter(std::string_view name) const {
    return _controller && _controller->FindParameter(name) >= 0;
}

float Animator::GetFloat(std::string_view name) const {
    int p = Parameter(name, "GetFloat");
    return p < 0 ? 0.0f : _values[size_t(p)].f;
}

void Animator::SetFloat(std::string_view name, float value) {
    // Both number fields are kept in step, so GetInteger after SetFloat of 2.9 returns 2, and a
    // condition can read the field its parameter's type calls for.
    if (int p = Parameter(name, "SetFloat"); p >= 0)
        _values[size_t(p)].f = value, _values[size_t(p)].i = int(value);
}

int Animator::GetInteger(std::string_view name) const {
    int p = Parameter(name, "GetInteger");
    return p < 0 ? 0 : _values[size_t(p)].i;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (int p = Parameter(name, "SetInteger"); p >= 0)
        _values[size_t(p)].i = value, _values[size_t(p)].f = float(value);
}

bool Animator::GetBool(std::string_view name) const {
    int p = Parameter(name, "GetBool");
    return p >= 0 && _values[size_t(p)].b;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int p = Parameter(name, "SetBool"); p >= 0)
        _values[size_t(p)].b = value;
}

void Animator::SetTrigger(std::string_view name) {
    // Stays set until a transition conditioned on it is taken or ResetTrigger clears it.
    if (int p = Parameter(name, "SetTrigger"); p >= 0)
        _values[size_t(p)].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (int p = Parameter(name, "ResetTrigger"); p >= 0)
        _values[size_t(p)].b = false;
}

// ---- states -------------------------------------------------------------------------------

const AnimatorController::State* Animator::StateOf(int layer, int state) const {
    if (!_controller || layer < 0 || size_t(layer) >= _controller->Layers().size())
        return nullptr;
    const auto& states = _controller->Layers()[size_t(layer)].states;
    return state >= 0 && size_t(state) < states.size() ? &states[size_t(state)] : nullptr;
}

void Animator::BlendWeights(const AnimatorController::State& state, std::vector<float>& weights) const {
    // Shares a weight of 1 between the two children whose thresholds enclose the parameter, or
    // gives it whole to an end child beyond the range. Thresholds must ascend. With thresholds 0,
    // 2 and 6 and a value of 3, s is 1/4, so the weights are 0, 0.75 and 0.25. An unknown
    // parameter reads as 0.
    weights.assign(state.children.size(), 0.0f);
    if (state.children.empty())
        return;
    int p = _controller->FindParameter(state.blendParameter);
    float value = p >= 0 ? _values[size_t(p)].f : 0.0f;
    const auto& c = state.children;
    if (value <= c.front().threshold) {
        weights.front() = 1;
        return;
    }
    if (value >= c.back().threshold) {
        weights.back() = 1;
        return;
    }
    for (size_t i = 0; i + 1 < c.size(); ++i)
        if (value >= c[i].threshold && value < c[i + 1].threshold) {
            float span = c[i + 1].threshold - c[i].threshold;
            float s = span > 0 ? (value - c[i].threshold) / span : 1.0f;
            weights[i] = 1 - s;
            weights[i + 1] = s;
            return;
        }
}

float Animator::StateLength(int layer, int index) const {
    const auto* state = StateOf(layer, index);
    if (!state)
        return 0;
    if (state->clip)
        return state->clip->Length();
    if (state->children.empty())
        return 0;
    // A blend lasts the weighted mean of its children's playing times: a 1 s child at 0.75 and a 2
    // s child at 0.25 give 1.25 s. The length therefore shifts as the parameter moves. A child
    // speed near zero counts as 1 to avoid dividing by it, and a child without a clip adds
    // nothing.
    std::vector<float> weights;
    BlendWeights(*state, weights);
    float length = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const auto& child = state->children[i];
        float speed = std::abs(child.speed) > 1e-6f ? std::abs(child.speed) : 1.0f;
        length += weights[i] * (child.clip ? child.clip->Length() : 0.0f) / speed;
    }
    return length;
}

float Animator::StateSpeed(int layer, int index) const {
    const auto* state = StateOf(layer, index);
    if (!state)
        return 0;
    // May be zero or negative. Callers that divide by it take the absolute value and replace one
    // near zero with 1.
    float speed = state->speed;
    if (!state->speedParameter.empty())
        if (int p = _controller->FindParameter(state->speedParameter); p >= 0)
            speed *= _values[size_t(p)].f;
    return speed;
}

bool Animator::StateLoops(int layer, int index) const {
    const auto* state = StateOf(layer, index);
    if (!state)
        return false;
    // The state's own setting wins, then its clip's; a blend follows its first child's clip.
    if (state->loop)
        return *state->loop;
    if (state->clip)
        return state->clip->IsLooping();
    return !state->children.empty() && state->children.front().clip &&
           state->children.front().clip->IsLooping();
}

int Animator::ResolveLayer(std::string_view state, int layer, int& found, const char* action) const {
    // Gives back the layer and, through `found`, the state's index in it. A negative layer
    // searches them all and takes the first that has the state. Failure returns -1 after a
    // warning.
    found = -1;
    if (!_controller) {
        Warn(Format("{0} \"{1}\": there is no controller", action, state));
        return -1;
    }
    if (layer >= int(_layers.size())) {
        Warn(Format("{0} \"{1}\": there is no layer {2}", action, state, layer));
        return -1;
    }
    for (int l = layer < 0 ? 0 : layer; l < (layer < 0 ? int(_layers.size()) : layer + 1); ++l)
        if ((found = _controller->FindState(l, state)) >= 0)
            return l;
    Warn(layer < 0 ? Format("{0}: there is no state \"{1}\"", action, state)
                   : Format("{0}: layer {1} has no state \"{2}\"", action, layer, state));
    return -1;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return _controller && _controller->FindState(layer, state) >= 0;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int index = -1;
    layer = ResolveLayer(state, layer, index, "Play");
    if (layer < 0)
        return;
    LayerRun& run = _layers[size_t(layer)];
    // An infinite time means none was asked for: a state already playing runs on, so calling this
    // every frame does not restart it, while any finite time does. During a fade the call cuts the
    // fade off instead.
    if (std::isinf(normalizedTime) && run.current.state == index && !run.transitioning)
        return;
    run.transitioning = false;
    run.current = {index, std::isinf(normalizedTime) ? 0.0 : double(normalizedTime)};
}

void Animator::StartTransition(int layer, int to, float seconds, double offset) {
    LayerRun& run = _layers[size_t(layer)];
    if (run.transitioning) {
        // A new fade starts from what the old one was fading to.
        run.current = run.next;
        run.transitioning = false;
    }
    // An instant change replaces the current state. This also keeps the duration of every running
    // fade above zero, and the fade weights are computed by dividing by it.
    if (seconds <= 0) {
        run.current = {to, offset};
        return;
    }
    run.next = {to, offset};
    run.transitioning = true;
    run.elapsed = 0;
    run.duration = seconds;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer,
                         float normalizedOffset) {
    int index = -1;
    layer = ResolveLayer(state, layer, index, "CrossFade");
    if (layer < 0)
        return;
    LayerRun& run = _layers[size_t(layer)];
    // Asking again for the state being faded to leaves the fade as it is, so a call each frame
    // does not start it over.
    if (run.transitioning && run.next.state == index)
        return;
    const int from = run.transitioning ? run.next.state : run.current.state;
    float speed = std::abs(StateSpeed(layer, from));
    // The duration is a fraction of the state being left, in its real playing time: 0.25 of a 2 s
    // state at speed 2 is 0.25 * 2 / 2 = 0.25 s. During a fade that state is the incoming one,
    // since StartTransition continues from it.
    float seconds = normalizedDuration * StateLength(layer, from) / (speed > 1e-6f ? speed : 1.0f);
    StartTransition(layer, index, seconds, std::isinf(normalizedOffset) ? 0.0 : double(normalizedOffset));
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds, int layer, float fixedOffset) {
    int index = -1;
    layer = ResolveLayer(state, layer, index, "CrossFadeInFixedTime");
    if (layer < 0)
        return;
    LayerRun& run = _layers[size_t(layer)];
    if (run.transitioning && run.next.state == index)
        return;
    float length = StateLength(layer, index);
    // The offset comes in seconds and is stored normalized: 0.5 s into a 2 s state is 0.25. A
    // state without length starts at 0.
    StartTransition(layer, index, seconds, length > 0 ? double(fixedOffset) / double(length) : 0.0);
}

void Animator::CrossFadeInFixedTimeAt(std::string_view state, float seconds, int layer,
                                      float normalizedOffset) {
    int index = -1;
    layer = ResolveLayer(state, layer, index, "CrossFadeInFixedTimeAt");
    if (layer < 0)
        return;
    LayerRun& run = _layers[size_t(layer)];
    if (run.transitioning && run.next.state == index)
        return;
    StartTransition(layer, index, seconds, double(normalizedOffset));
}

// ---- queries ------------------------------------------------------------------------------

int Animator::GetLayerIndex(std::string_view name) const {
    if (_controller)
        for (size_t i = 0; i < _controller->Layers().size(); ++i)
            if (_controller->Layers()[i].name == name)
                return int(i);
    return -1;
}

std::string Animator::GetLayerName(int layer) const {
    return _controller && layer >= 0 && size_t(layer) < _controller->Layers().size()
               ? _controller->Layers()[size_t(layer)].name
               : std::string();
}

float Animator::GetLayerWeight(int layer) const {
    return layer >= 0 && size_t(layer) < _layers.size() ? _layers[size_t(layer)].weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    // Layer 0 is left alone without a warning, as Advance poses it at full weight anyway.
    if (layer > 0 && size_t(layer) < _layers.size())
        _layers[size_t(layer)].weight = std::clamp(weight, 0.0f, 1.0f);
}

AnimatorStateInfo Animator::StateInfo(int layer, const Playing& p) const {
    AnimatorStateInfo info;
    if (const auto* state = StateOf(layer, p.state)) {
        info.name = state->name;
        info.layerName = _controller->Layers()[size_t(layer)].name;
        info.tag = state->tag;
        info.normalizedTime = float(p.normalized);
        info.length = StateLength(layer, p.state);
        info.speed = state->speed;
        // Divides the state's own speed out again, leaving the parameter's share: 2 * 1.5 = 3,
        // over 2 is 1.5. A state speed of 0 gives 0.
        info.speedMultiplier = StateSpeed(layer, p.state) / (state->speed != 0 ? state->speed : 1.0f);
        info.loop = StateLoops(layer, p.state);
    }
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= _layers.size())
        return {};
    return StateInfo(layer, _layers[size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    if (layer < 0 || size_t(layer) >= _layers.size() || !_layers[size_t(layer)].transitioning)
        return {};
    return StateInfo(layer, _layers[size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && size_t(layer) < _layers.size() && _layers[size_t(layer)].transitioning;
}

void Animator::StateClips(int layer, const Playing& playing, float weight,
                          std::vector<AnimatorClipInfo>& out) const {
    const auto* state = StateOf(layer, playing.state);
    if (!state)
        return;
    if (state->clip) {
        out.push_back({state->clip, weight});
        return;
    }
    std::vector<float> weights;
    // A blend reports each child that has weight and a clip, scaled by the state's share of the
    // fade.
    BlendWeights(*state, weights);
    for (size_t i = 0; i < weights.size(); ++i)
        if (weights[i] > 0 && state->children[i].clip)
            out.push_back({state->children[i].clip, weights[i] * weight});
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || size_t(layer) >= _layers.size())
        return out;
    const LayerRun& run = _layers[size_t(layer)];
    // The current state has 1 - w and the next one w, so the two queries add up to 1 during a
    // fade.
    float w = run.transitioning ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
    StateClips(layer, run.current, 1 - w, out);
    return out;
}

std::vector<AnimatorClipInfo> Animator::GetNextAnimatorClipInfo(int layer) const {
    std::vector<AnimatorClipInfo> out;
    if (layer < 0 || size_t(layer) >= _layers.size() || !_layers[size_t(layer)].transitioning)
        return out;
    const LayerRun& run = _layers[size_t(layer)];
    StateClips(layer, run.next, std::clamp(run.elapsed / run.duration, 0.0f, 1.0f), out);
    return out;
}

// ---- stepping -----------------------------------------------------------------------------

bool Animator::Holds(const AnimatorController::Transition& t, double before, double after, int layer) const {
    if (t.hasExitTime) {
        double e = t.exitTime;
        bool loops = StateLoops(layer, _layers[size_t(layer)].current.state);
        // For a loop with an exit time below 1, the time is met once in each pass. With e = 0.75,
        // going from 1.7 to 1.8 lifts floor(x - e) from 0 to 1, while 1.8 to 1.9 does not. The
        // second test catches a step that starts exactly on e in the first pass. In the other
        // cases the exit time stays reached once passed.
        bool reached = loops && e < 1
                           ? std::floor(after - e) > std::floor(before - e) || (before <= e && after >= e)
                           : after >= e;
        if (!reached)
            return false;
    }
    // Every condition must hold, and an empty list passes. An unknown parameter blocks the
    // transition.
    for (const auto& c : t.conditions) {
        int p = _controller->FindParameter(c.parameter);
        if (p < 0)
            return false;
        const Value& v = _values[size_t(p)];
        auto type = _controller->Parameters()[size_t(p)].type;
        float number = type == AnimatorParameterType::Int ? float(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorController::ConditionMode::If:
            ok = type == AnimatorParameterType::Float ? v.f != 0 : v.b;
            break;
        case AnimatorController::ConditionMode::IfNot: ok = !v.b; break;
        case AnimatorController::ConditionMode::Greater: ok = number > c.threshold; break;
        case AnimatorController::ConditionMode::Less: ok = number < c.threshold; break;
        case AnimatorController::ConditionMode::Equals: ok = number == c.threshold; break;
        case AnimatorController::ConditionMode::NotEqual: ok = number != c.threshold; break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Clears just the triggers this transition tested; others wait for a transition of their own.
// StepLayer calls it after Holds has accepted, so a refused transition uses nothing up.
void Animator::Consume(const AnimatorController::Transition& t) {
    for (const auto& c : t.conditions)
        if (int p = _controller->FindParameter(c.parameter);
            p >= 0 && _controller->Parameters()[size_t(p)].type == AnimatorParameterType::Trigger)
            _values[size_t(p)].b = false;
}

void Animator::CollectEvents(const AnimationClip& clip, double before, double after, bool loop) {
    // Both times are normalized. Standing still or playing backwards fires nothing.
    if (after <= before || clip.Events().empty())
        return;
    float length = clip.Length();
    auto fire = [&](const AnimationEvent& e) {
        // The reference keeps the clip alive until the event is raised, even if a listener swaps
        // the controller first.
        _pending.push_back({e, Ref<AnimationClip>(const_cast<AnimationClip*>(&clip))});
    };
    if (!loop) {
        for (const auto& e : clip.Events()) {
            // Events past the clip's end count as at its end: at 3 s in a 2 s clip, the place is
            // 1.
            double at = length > 0 ? std::min(1.0, double(e.time) / double(length)) : 0.0;
            // [before, after): each point once; the very end fires when the pass reaches it.
            if (at >= before && (at < after || (at >= 1 && after >= 1 && before < 1)))
                fire(e);
        }
        return;
    }
    // Visits every pass the step touches. From 0.9 to 2.1 these are 0, 1 and 2, and an event at
    // 0.5 fires once, at 1.5, as 0.5 and 2.5 lie outside.
    long first = long(std::floor(before)), last = long(std::floor(after));
    last = std::min(last, first + MaxLoopsInOneFrame);
    for (long k = first; k <= last; ++k)
        for (const auto& e : clip.Events()) {
            double at = double(k) + (length > 0 ? double(e.time) / double(length) : 0.0);
            if (at >= before && at < after)
                fire(e);
        }
}

void Animator::StepLayer(int layer, float seconds) {
    LayerRun& run = _layers[size_t(layer)];
    if (run.current.state < 0)
        return;
    const auto& definition = _controller->Layers()[size_t(layer)];
    // Moves one state on, queues its events and returns where it stood before, which the exit time
    // test needs.
    auto advance = [&](Playing& p, float weight) {
        double before = p.normalized;
        float length = StateLength(layer, p.state);
        double step = double(seconds) * double(StateSpeed(layer, p.state));
        // A state without length moves a whole pass per step, so exit times are still reached.
        p.normalized += length > 1e-6f ? step / double(length) : (step > 0 ? 1.0 : 0.0);
        // What cannot be seen is not heard: a state in its first step of a fade, with weight 0,
        // queues no events.
        if (weight <= 0 || run.weight <= 0)
            return before;
        bool loop = StateLoops(layer, p.state);
        const auto* state = StateOf(layer, p.state);
        if (state->clip) {
            CollectEvents(*state->clip, before, p.normalized, loop);
        } else if (!state->children.empty()) {
            // Of a blend, only the leading clip speaks, so footsteps are not doubled.
            std::vector<float> weights;
            BlendWeights(*state, weights);
            size_t lead = size_t(std::max_element(weights.begin(), weights.end()) - weights.begin());
            if (state->children[lead].clip)
                CollectEvents(*state->children[lead].clip, before, p.normalized, loop);
        }
        return before;
    };
    // Taken before the elapsed time moves on, so events go by the weights at the start of the
    // step.
    float fade = run.transitioning ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
    double before = advance(run.current, 1 - fade);
    if (run.transitioning) {
        double nextBefore = advance(run.next, fade);
        run.elapsed += seconds;
        if (run.elapsed >= run.duration) {
            run.current = run.next;
            run.transitioning = false;
            // The exit time test must now look at the stretch the new current state covered, not
            // the one of the state it replaced.
            before = nextBefore;
        }
    }
    // One transition at most a frame; any-state ones first, then the current state's.
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : definition.transitions) {
            bool any = t.from < 0;
            // A negative `from` marks an any-state transition; pass 0 takes just those and pass 1
            // the rest.
            if ((pass == 0) != any)
                continue;
            if (run.transitioning) {
                // A fade under way yields only to an any-state transition elsewhere.
                if (!any || t.to == run.next.state || t.to == run.current.state)
                    continue;
            } else if (any ? (t.to == run.current.state && !t.canTransitionToSelf)
                           : t.from != run.current.state) {
                continue;
            }
            if (!Holds(t, any ? run.current.normalized : before, run.current.normalized, layer))
                continue;
            if (!any && t.hasExitTime && run.transitioning)
                continue;
            Consume(t);
            // Measured before StartTransition, which may replace the current state. A duration
            // that is not fixed is a fraction of the current state's playing time: 0.25 of 2 s at
            // speed 1 is 0.5 s.
            float from = std::abs(StateSpeed(layer, run.current.state));
            float seconds = t.fixedDuration ? t.duration
                                            : t.duration * StateLength(layer, run.current.state) /
                                                  (from > 1e-6f ? from : 1.0f);
            StartTransition(layer, t.to, seconds, t.offset);
            return;
        }
}

void Animator::LateUpdate() { Advance(Time::DeltaTime()); }

// ---- binding and posing -------------------------------------------------------------------

SceneObject* Animator::Resolve(const std::string& path) {
    // The place where an earlier path was found is tried first, so the tracks of one model resolve
    // below one object and the search is seldom repeated.
    if (SceneObject* base = _base.Get())
        if (SceneObject* found = base->Find(path))
            return found;
    SceneObject& root = AnimatedRoot();
    // The model's nodes sit somewhere below the animated root (under the object the model was
    // built into); the first object below which the path exists is where paths begin.
    std::deque<SceneObject*> open{&root};
    while (!open.empty()) {
        // Breadth first, so the object nearest the root wins when several have the path below
        // them.
        SceneObject* at = open.front();
        open.pop_front();
        if (SceneObject* found = at->Find(path)) {
            _base = Weak<SceneObject>(at);
            return found;
        }
        for (const auto& child : at->Children())
            open.push_back(child.Get());
    }
    return nullptr;
}

const Animator::ClipBinding& Animator::Bind(const AnimationClip& clip) {
    // Bindings are kept by the clip's address and line up with its tracks and curves by index. A
    // clip whose tracks or curves change after this needs a Rebind before it is posed again.
    auto it = _bindings.find(&clip);
    if (it != _bindings.end())
        return it->second;
    ClipBinding binding;
    for (const auto& track : clip.Tracks()) {
        // One slot per path and target, shared by all clips: a walk and a run turning the same hip
        // both use "Hips#1", so their values can be summed.
        std::string key = track.path + "#" + char('0' + int(track.target));
        auto known = _slotIndex.find(key);
        if (known != _slotIndex.end()) {
            binding.tracks.push_back(known->second);
            continue;
        }
        SceneObject* object = Resolve(track.path);
        int slot = -1;
        if (object) {
            Transform& t = object->GetTransform();
            Slot s;
            s.transform = Weak<Transform>(&t);
            s.target = track.target;
            // The value the object has now becomes the rest value, shown when no clip drives the
            // slot and used to fill in missing weight.
            if (track.target == AnimationClip::TrackTarget::Rotation) {
                glm::quat q = t.LocalRotation();
                s.rest = {q.x, q.y, q.z, q.w};
            } else {
                s.rest = glm::vec4(track.target == AnimationClip::TrackTarget::Position ? t.LocalPosition()
                                                                                        : t.LocalScale(),
                                   0);
            }
            slot = int(_slots.size());
            _slots.push_back(s);
            _slotIndex.emplace(key, slot);
        }
        // A track without an object still gets its entry, -1, to keep the list parallel to the
        // clip's tracks. The failure is not put in the index, so another clip with the same path
        // searches again.
        binding.tracks.push_back(slot);
    }
    for (const auto& curve : clip.Curves()) {
        std::string key = curve.path + "#" + curve.kind + "#" + curve.property;
        auto known = _slotIndex.find(key);
        if (known != _slotIndex.end()) {
            binding.curves.push_back(known->second);
            continue;
        }
        // Curve paths start at the animated root itself, without the search that tracks use; an
        // empty path is the root.
        SceneObject* object = curve.path.empty() ? &AnimatedRoot() : AnimatedRoot().Find(curve.path);
        int slot = -1;
        if (object)
            if (auto property = AnimationProperties::Find(*object, curve.kind, curve.property)) {
                slot = int(_floats.size());
                _floats.push_back({*property, property->get()});
                _slotIndex.emplace(key, slot);
            }
        binding.curves.push_back(slot);
    }
    _boundClips.emplace_back(const_cast<AnimationClip*>(&clip));
    return _bindings.emplace(&clip, std::move(binding)).first->second;
}

void Animator::Contributions(int layer, std::vector<Contribution>& out) const {
    const LayerRun& run = _layers[size_t(layer)];
    float fade = run.transitioning ? std::clamp(run.elapsed / run.duration, 0.0f, 1.0f) : 0.0f;
    auto add = [&](const Playing& p, float weight) {
        // Keeps out weightless samples; Pose takes a slot's weight of 0 to mean that nothing has
        // reached it yet.
        if (weight <= 0)
            return;
        const auto* state = StateOf(layer, p.state);
        if (!state)
            return;
        bool loop = StateLoops(layer, p.state);
        auto at = [&](const AnimationClip& clip) {
            // Loops use the fraction of the pass, others hold their ends: 2.25 on a looping 4 s
            // clip samples 1 s. The floor makes backward play wrap too, as -0.25 becomes 0.75.
            // Clips of one blend share this fraction and so stay in phase whatever their lengths.
            double n = loop ? p.normalized - std::floor(p.normalized) : std::clamp(p.normalized, 0.0, 1.0);
            return float(n * double(clip.Length()));
        };
        if (state->clip) {
            out.push_back({state->clip.Get(), at(*state->clip), weight});
            return;
        }
        std::vector<float> weights;
        BlendWeights(*state, weights);
        for (size_t i = 0; i < weights.size(); ++i)
            if (weights[i] > 0 && state->children[i].clip)
                out.push_back(
                    {state->children[i].clip.Get(), at(*state->children[i].clip), weights[i] * weight});
    };
    add(run.current, 1 - fade);
    if (run.transitioning)
        add(run.next, fade);
}

void Animator::Pose(const std::vector<std::vector<Contribution>>& layers,
                    const std::vector<float>& layerWeights) {
    // All clips are bound before the sizes are read, because binding can add slots and the arrays
    // below are sized to match.
    for (size_t l = 0; l < layers.size(); ++l)
        for (const auto& c : layers[l])
            Bind(*c.clip);
    size_t n = _slots.size(), m = _floats.size();
    _pose.resize(n);
    _sum.assign(n, glm::vec4(0));
    _weight.assign(n, 0.0f);
    _floatPose.resize(m);
    _floatSum.assign(m, 0.0f);
    _floatWeight.assign(m, 0.0f);
    // Each frame starts from rest, so a bone that no clip drives now goes back instead of keeping
    // its last pose.
    for (size_t i = 0; i < n; ++i)
        _pose[i] = _slots[i].rest;
    for (size_t i = 0; i < m; ++i)
        _floatPose[i] = _floats[i].rest;
    for (size_t l = 0; l < layers.size(); ++l) {
        float layerWeight = layerWeights[l];
        if (layerWeight <= 0)
            continue;
        _touched.clear();
        _touchedFloats.clear();
        for (const auto& c : layers[l]) {
            const ClipBinding& binding = _bindings.find(c.clip)->second;
            const auto& tracks = c.clip->Tracks();
            for (size_t t = 0; t < tracks.size(); ++t) {
                int s = binding.tracks[t];
                if (s < 0)
                    continue;
                glm::vec4 v;
                if (tracks[t].target == AnimationClip::TrackTarget::Rotation) {
                    glm::quat q = AnimationClip::SampleRotation(tracks[t], c.time);
                    v = {q.x, q.y, q.z, q.w};
                    // Quaternions q and -q are one rotation: add them the same way round.
                    glm::vec4 ref = _weight[size_t(s)] > 0 ? _sum[size_t(s)] : _pose[size_t(s)];
                    if (glm::dot(v, ref) < 0)
                        v = -v;
                } else {
                    v = glm::vec4(AnimationClip::SampleVector(tracks[t], c.time), 0);
                }
                // Lists a slot on its first sample in the layer, so the blending below visits just
                // those and leaves the others to the layers beneath.
                if (_weight[size_t(s)] == 0)
                    _touched.push_back(s);
                _sum[size_t(s)] += v * c.weight;
                _weight[size_t(s)] += c.weight;
            }
            const auto& curves = c.clip->Curves();
            for (size_t k = 0; k < curves.size(); ++k) {
                int s = binding.curves[k];
                if (s < 0)
                    continue;
                if (_floatWeight[size_t(s)] == 0)
                    _touchedFloats.push_back(s);
                _floatSum[size_t(s)] += curves[k].curve.Evaluate(c.time) * c.weight;
                _floatWeight[size_t(s)] += c.weight;
            }
        }
        for (int s : _touched) {
            float w = _weight[size_t(s)];
            // Weights of 1 or more are averaged: 2 and 4 at weight 1 each give 6 / 2 = 3. Below 1,
            // the pose so far fills the gap: 8 at weight 0.25 over a pose of 4 gives 2 + 3 = 5.
            glm::vec4 value = w >= 1 ? _sum[size_t(s)] / w : _sum[size_t(s)] + _pose[size_t(s)] * (1 - w);
            glm::vec4& pose = _pose[size_t(s)];
            // The blended sum may lie on the opposite side from the pose below, and mixing them so
            // would turn the long way round.
            if (_slots[size_t(s)].target == AnimationClip::TrackTarget::Rotation && glm::dot(value, pose) < 0)
                value = -value;
            pose = pose + (value - pose) * layerWeight;
            if (_slots[size_t(s)].target == AnimationClip::TrackTarget::Rotation) {
                float length = glm::length(pose);
                // Mixing componentwise leaves a quaternion that is not of unit length. A sum that
                // cancels to nothing becomes the identity.
                pose = length > 0 ? pose / length : glm::vec4(0, 0, 0, 1);
            }
            // Cleared for the next layer, which uses the same sums and takes a weight of 0 as
            // untouched.
            _sum[size_t(s)] = glm::vec4(0);
            _weight[size_t(s)] = 0;
        }
        for (int s : _touchedFloats) {
            float w = _floatWeight[size_t(s)];
            // The same filling and averaging as for transforms, without the matters of sign and
            // length.
            float value =
                w >= 1 ? _floatSum[size_t(s)] / w : _floatSum[size_t(s)] + _floatPose[size_t(s)] * (1 - w);
            _floatPose[size_t(s)] += (value - _floatPose[size_t(s)]) * layerWeight;
            _floatSum[size_t(s)] = 0;
            _floatWeight[size_t(s)] = 0;
        }
    }
    for (size_t i = 0; i < n; ++i) {
        Transform* t = _slots[i].transform.Get();
        // The slot of a destroyed transform is skipped rather than removed, as bindings refer to
        // slots by index.
        if (!t)
            continue;
        const glm::vec4& v = _pose[i];
        switch (_slots[i].target) {
        case AnimationClip::TrackTarget::Position:
            if (t->LocalPosition() != glm::vec3(v))
                t->SetLocalPosition(glm::vec3(v));
            break;
        case AnimationClip::TrackTarget::Rotation: {
            // Slots store x, y, z, w, but this constructor takes w first.
            glm::quat q(v.w, v.x, v.y, v.z);
            if (t->LocalRotation() != q)
                t->SetLocalRotation(q);
            break;
        }
        case AnimationClip::TrackTarget::Scale:
            if (t->LocalScale() != glm::vec3(v))
                t->SetLocalScale(glm::vec3(v));
            break;
        }
    }
    // Unlike transforms, these are written each frame without comparing; some of the setters check
    // for a change themselves.
    for (size_t i = 0; i < m; ++i)
        _floats[i].property.set(_floatPose[i]);
}

void Animator::AttachMixer(const Ref<AnimationMixer>& mixer) {
    if (_mixer && _mixer != mixer)
        _mixer->_valid = false; // the newer graph takes over; the old one drives nothing any more
    _mixer = mixer;
}

void Animator::DetachMixer(AnimationMixer& mixer) {
    // Lets go just of the mixer now attached, so one already replaced cannot detach its successor.
    if (_mixer.Get() == &mixer)
        _mixer = nullptr;
}

void Animator::Advance(float seconds) {
    if (!OwnerOrNull() || IsDestroyed())
        return;
    // Scales the state machine and the mixer alike.
    seconds *= _speed;
    if (!_bound) {
        // Models build their nodes when they wake: bind once they are there.
        _bound = true;
        if (_controller)
            for (const auto& clip : _controller->AnimationClips())
                Bind(*clip);
        // Counts the tracks and curves that found their object. Just a complete miss is retried
        // next frame; if even one was found, the rest stay unbound until a Rebind.
        size_t wanted = 0, found = 0;
        for (const auto& [clip, binding] : _bindings) {
            wanted += binding.tracks.size() + binding.curves.size();
            found += size_t(
                std::count_if(binding.tracks.begin(), binding.tracks.end(), [](int s) { return s >= 0; }));
            found += size_t(
                std::count_if(binding.curves.begin(), binding.curves.end(), [](int s) { return s >= 0; }));
        }
        if (wanted > 0 && found == 0)
            Rebind(); // nothing there yet: try again next frame
    }
    std::vector<std::vector<Contribution>> layers;
    std::vector<float> weights;
    if (_controller)
        for (int l = 0; l < int(_layers.size()); ++l)
            StepLayer(l, seconds);
    if (AnimationMixer* mixer = _mixer.Get(); mixer && mixer->IsValid()) {
        mixer->Advance(seconds);
        std::vector<Contribution> inputs;
        for (const auto& input : mixer->_inputs)
            if (input.clip && input.weight > 0) {
                double length = input.clip->Length();
                double t = input.time;
                // A looping input wraps: 5 s in a 2 s clip samples 5 - 2 * 2 = 1 s. Others hold
                // their first or last pose.
                t = input.clip->IsLooping() && length > 0 ? t - std::floor(t / length) * length
                                                          : std::clamp(t, 0.0, length);
                inputs.push_back({input.clip.Get(), float(t), input.weight});
            }
        layers.push_back(std::move(inputs));
        // The mixer acts as a single full layer, so inputs whose weights add up to less than 1 are
        // filled with the rest pose.
        weights.push_back(1);
    } else if (_controller) {
        for (int l = 0; l < int(_layers.size()); ++l) {
            layers.emplace_back();
            Contributions(l, layers.back());
            weights.push_back(l == 0 ? 1.0f : _layers[size_t(l)].weight);
        }
    }
    // Runs with no layers too, which puts everything still bound back to rest.
    Pose(layers, weights);
    if (_pending.empty())
        return;
    // Moved out first, because a listener may set another controller, and that clears `_pending`
    // in the middle of the loop. Listeners run after posing, so they find the objects in this
    // frame's pose.
    auto pending = std::move(_pending);
    _pending.clear();
    for (const auto& p : pending)
        EventFired.Raise(p.event, *p.clip);
}

} // namespace Engine
