/*
 * Implements the lerp services that carry no value of their own, the blend functions and the
 * factories of Lerper. A valued lerp made here eases its time fraction and hands it to a blend
 * function, which clamps it and mixes start and end. Delays count time themselves, while groups
 * and sequences only watch whether their lerps are deleted and then delete themselves. Suspend and
 * Resume work by saving and restoring the running flag that the steps check.
 */
#include "framework/animation/Lerper.h"

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace Tech::Vexel::Lerps {

void Lerp<void>::Suspend() {
    Service::Suspend();
    // Must come before the save: a second pass would store the already cleared flag, and Resume
    // would then leave the lerp stopped.
    if (_suspended)
        return;
    _suspended = true;
    _runningPreSuspend = _isRunning;
    _isRunning = false;
}

void Lerp<void>::Resume() {
    if (_suspended) {
        _suspended = false;
        // Restores the saved flag instead of setting true, so a lerp that had finished before the
        // suspend stays finished.
        _isRunning = _runningPreSuspend;
    }
    Service::Resume();
}

namespace {
// Reads n floats in a row starting at v, so callers pass the address of a first component whose
// neighbours are stored right behind it.
std::string VecText(const float* v, int n) {
    std::string text = "(";
    for (int i = 0; i < n; ++i)
        text += (i ? ", " : "") + Engine::Format("{0:F2}", v[i]);
    return text + ")";
}
} // namespace

template <>
std::string Lerp<float>::TextOf(const float& v) {
    return Engine::ToText(v);
}
template <>
std::string Lerp<glm::vec2>::TextOf(const glm::vec2& v) {
    return VecText(&v.x, 2);
}
template <>
std::string Lerp<glm::vec3>::TextOf(const glm::vec3& v) {
    return VecText(&v.x, 3);
}
template <>
std::string Lerp<Engine::Color>::TextOf(const Engine::Color& v) {
    return Engine::Format("RGBA({0:F3}, {1:F3}, {2:F3}, {3:F3})", v.r, v.g, v.b, v.a);
}
template <>
std::string Lerp<glm::quat>::TextOf(const glm::quat& v) {
    // Starting at x with four values relies on GLM's default layout, in which w is stored last.
    return VecText(&v.x, 4);
}

LerpDelay::LerpDelay(Flow::Transient* dependency, int32_t delayInMilliseconds)
    : Lerp<void>(delayInMilliseconds) {
    if (dependency)
        DependsOn(dependency);
}

void LerpDelay::Step() {
    Service::Step();
    if (!_isRunning)
        return;
    _elapsedMs += DeltaTimeMS;
    // With a duration of 100 and steps of 50 ms the delay is still running at 100 and ends at 150,
    // where the elapsed time is set back to 100.
    if (_elapsedMs > static_cast<float>(_duration)) {
        _isRunning = false;
        _elapsedMs = static_cast<float>(_duration);
        Delete();
    }
}

std::string LerpDelay::ToString() const {
    return Engine::Format("[ Duration: {0}, ElapsedMS: {1}]", _duration, _elapsedMs);
}

LerpGroup::LerpGroup(Flow::Transient* dependency, std::vector<Ref<Lerp<>>> lerps)
    : Service("service"), _lerps(std::move(lerps)) {
    if (dependency)
        DependsOn(dependency);
}

void LerpGroup::Add(std::vector<Ref<Lerp<>>> lerps) {
    for (auto& lerp : lerps)
        _lerps.push_back(std::move(lerp));
}

// The group does not step its lerps; it only counts the deleted ones. An empty group matches 0 ==
// 0 and deletes itself on its first step, so lerps have to be added before that.
void LerpGroup::Step() {
    Service::Step();
    size_t done = 0;
    for (auto& lerp : _lerps)
        if (lerp->IsDeleted())
            ++done;
    if (done == _lerps.size())
        Delete();
}

void LerpGroup::Suspend() {
    Service::Suspend();
    for (auto& lerp : _lerps)
        lerp->Suspend();
}

// Runs in the reverse order of Suspend: the lerps first, then the group itself.
void LerpGroup::Resume() {
    for (auto& lerp : _lerps)
        lerp->Resume();
    Service::Resume();
}

LerpSequence::LerpSequence(Flow::Transient* dependency, std::vector<Factory> factories)
    : Service("service"), _lerps(std::move(factories)) {
    if (dependency)
        DependsOn(dependency);
}

void LerpSequence::Add(Factory factory) { _lerps.push_back(std::move(factory)); }

void LerpSequence::Add(std::vector<Factory> factories) {
    for (auto& factory : factories)
        _lerps.push_back(std::move(factory));
}

void LerpSequence::Step() {
    Service::Step();
    // A factory that returned null counts as finished, so the sequence moves on at the next step.
    if (_currentLerp && !_currentLerp->IsDeleted())
        return;
    // The sequence ends on the first step that finds the last lerp deleted, or on its very first
    // step when it has no factories.
    if (_next >= _lerps.size()) {
        Delete();
        return;
    }
    // Moved into a local before the call, so a factory that adds to this sequence can make the
    // vector reallocate without destroying the function being run.
    auto factory = std::move(_lerps[_next++]);
    _currentLerp = factory();
}

// Clamping holds the value at an end when the easing overshoots: BackEaseIn gives -0.375 at half
// time, and the result is then a.
float ClampedLerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
glm::vec2 ClampedLerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
glm::vec3 ClampedLerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
Engine::Color ClampedLerp(const Engine::Color& a, const Engine::Color& b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}
glm::quat ClampedLerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // q and -q are the same rotation; flipping b when the dot product is negative takes the
    // shorter way. It also keeps the blend of two unit quaternions away from zero length before
    // normalising.
    glm::quat end = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(a * (1.0f - t) + end * t);
}
// Turns the direction by angle and blends the length separately. From (1,0,0) to (0,3,0) at t =
// 0.5 both weights are about 0.707 and the length is 2, giving about (1.41, 1.41, 0).
glm::vec3 ClampedSlerp(const glm::vec3& a, const glm::vec3& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float la = glm::length(a), lb = glm::length(b);
    // A vector of almost no length has no usable direction, so the straight blend is used.
    if (la < 1e-6f || lb < 1e-6f)
        return ClampedLerp(a, b, t);
    glm::vec3 da = a / la, db = b / lb;
    // Rounding can push the dot product slightly past 1, where acos would return NaN.
    float cosAngle = std::clamp(glm::dot(da, db), -1.0f, 1.0f);
    float angle = std::acos(cosAngle);
    glm::vec3 direction;
    // For nearly equal directions the sine is close to zero and cannot be divided by; a normalised
    // straight blend is used instead.
    if (angle < 1e-5f) {
        direction = glm::normalize(ClampedLerp(da, db, t));
    } else {
        float s = std::sin(angle);
        direction = da * (std::sin((1 - t) * angle) / s) + db * (std::sin(t * angle) / s);
    }
    return direction * (la + (lb - la) * t);
}
glm::quat ClampedSlerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

// Defines the overload that takes a dependency, for one value type. The overload without one is
// inline in the header and forwards here.
#define WF_LERP_DEFINE(T)                                                                                    \
    Ref<Lerps::Lerp<T>> Lerper::Lerp(Flow::Transient* dependency, T start, T end, int32_t duration,          \
                                     Easings::Functions easeType, OnUpdate<T> onUpdate,                      \
                                     OnCompleted onCompleted) {                                              \
        return LerpInternal<T>(dependency, start, end, duration, GetLerpFunc<T>(), easeType,                 \
                               std::move(onUpdate), std::move(onCompleted));                                 \
    }
// This list has to match the types declared in Lerper; a type declared there but absent here fails
// at link time.
WF_LERP_DEFINE(float)
WF_LERP_DEFINE(glm::vec2)
WF_LERP_DEFINE(glm::vec3)
WF_LERP_DEFINE(Engine::Color)
WF_LERP_DEFINE(glm::quat)
#undef WF_LERP_DEFINE

Ref<Lerps::Lerp<glm::vec3>> Lerper::Slerp(Flow::Transient* dependency, glm::vec3 start, glm::vec3 end,
                                          int32_t duration, Easings::Functions easeType,
                                          OnUpdate<glm::vec3> onUpdate, OnCompleted onCompleted) {
    // The lambda picks one ClampedSlerp overload, since std::function cannot choose from an
    // overloaded name.
    return LerpInternal<glm::vec3>(
        dependency, start, end, duration,
        [](const glm::vec3& a, const glm::vec3& b, float t) { return ClampedSlerp(a, b, t); }, easeType,
        std::move(onUpdate), std::move(onCompleted));
}

Ref<Lerps::Lerp<glm::quat>> Lerper::Slerp(Flow::Transient* dependency, glm::quat start, glm::quat end,
                                          int32_t duration, Easings::Functions easeType,
                                          OnUpdate<glm::quat> onUpdate, OnCompleted onCompleted) {
    return LerpInternal<glm::quat>(
        dependency, start, end, duration,
        [](const glm::quat& a, const glm::quat& b, float t) { return ClampedSlerp(a, b, t); }, easeType,
        std::move(onUpdate), std::move(onCompleted));
}

Ref<LerpDelay> Lerper::Delay(Flow::Transient* dependency, int32_t delayInMilliseconds) {
    return Engine::New<LerpDelay>(dependency, delayInMilliseconds);
}

} // namespace Tech::Vexel::Lerps
