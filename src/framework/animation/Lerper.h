/*
 * Offers the calls that create lerps, from separate arguments or from a settings record, and the
 * blend functions they use. The creating calls for valued lerps all end in LerpInternal, which
 * builds the lerp from the end points, the duration, an easing curve and a blend function. That
 * function comes from GetLerpFunc for straight blends and from ClampedSlerp for spherical ones.
 * The returned lerp advances through its own Step, where the easing result becomes the t of the
 * blend.
 */
#pragma once

#include "framework/animation/Lerp.h"

#include "engine/core/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>

namespace Tech::Vexel::Lerps {

/// The arguments of one lerp gathered in a record.
template <class T>
struct LerpSettings {
    // Null means that the lerp is made without a dependency.
    Flow::Transient* Dependency = nullptr;
    T Start{};
    T End{};
    // With 0 the lerp finishes on its first running step, reporting End and raising OnCompleted at
    // once.
    int32_t DurationInMilliseconds = 0;
    // When empty, Lerper::DefaultEaseType is used.
    std::optional<Easings::Functions> EaseType;
};

/// The entry points that make running lerps. Lerps count frame milliseconds.
class Lerper {
public:
    static constexpr Easings::Functions DefaultEaseType = Easings::Functions::QuadraticEaseInOut;

    // An empty function is allowed; the lerp subscribes only callbacks that are set.
    template <class T>
    using OnUpdate = std::function<void(const T&)>;
    using OnCompleted = std::function<void()>;

// Declares two overloads per type, the second passing a null dependency to the first. The return
// type is written Lerps::Lerp because inside Lerper the plain name Lerp means these functions, not
// the class template.
#define WF_LERP_OVERLOADS(T)                                                                                 \
    static Ref<Lerps::Lerp<T>> Lerp(Flow::Transient* dependency, T start, T end,                             \
                                    int32_t durationInMilliseconds,                                          \
                                    Easings::Functions easeType = DefaultEaseType,                           \
                                    OnUpdate<T> onUpdate = {}, OnCompleted onCompleted = {});                \
    static Ref<Lerps::Lerp<T>> Lerp(T start, T end, int32_t durationInMilliseconds,                          \
                                    Easings::Functions easeType = DefaultEaseType,                           \
                                    OnUpdate<T> onUpdate = {}, OnCompleted onCompleted = {}) {               \
        return Lerp(nullptr, start, end, durationInMilliseconds, easeType, std::move(onUpdate),              \
                    std::move(onCompleted));                                                                 \
    }
    // Each type listed here needs a matching WF_LERP_DEFINE in Lerp.cpp.
    WF_LERP_OVERLOADS(float)
    WF_LERP_OVERLOADS(glm::vec2)
    WF_LERP_OVERLOADS(glm::vec3)
    WF_LERP_OVERLOADS(Engine::Color)
    WF_LERP_OVERLOADS(glm::quat)
#undef WF_LERP_OVERLOADS

    /// Spherical: direction by angle, length linearly.
    static Ref<Lerps::Lerp<glm::vec3>> Slerp(Flow::Transient* dependency, glm::vec3 start, glm::vec3 end,
                                             int32_t durationInMilliseconds,
                                             Easings::Functions easeType = DefaultEaseType,
                                             OnUpdate<glm::vec3> onUpdate = {}, OnCompleted onCompleted = {});
    // Differs from the quaternion Lerp in turning at an even rate for an even t, where the
    // normalised blend varies in speed.
    static Ref<Lerps::Lerp<glm::quat>> Slerp(Flow::Transient* dependency, glm::quat start, glm::quat end,
                                             int32_t durationInMilliseconds,
                                             Easings::Functions easeType = DefaultEaseType,
                                             OnUpdate<glm::quat> onUpdate = {}, OnCompleted onCompleted = {});

    // The type_identity_t keeps onUpdate out of deduction, so T comes from the settings alone and
    // a lambda can be passed directly.
    template <class T>
    static Ref<Lerps::Lerp<T>> Lerp(const LerpSettings<T>& settings,
                                    std::type_identity_t<OnUpdate<T>> onUpdate = {},
                                    OnCompleted onCompleted = {}) {
        // Goes past the typed overloads, so the type is checked by GetLerpFunc, which throws for
        // an unsupported T before any lerp is created.
        return LerpInternal<T>(settings.Dependency, settings.Start, settings.End,
                               settings.DurationInMilliseconds, GetLerpFunc<T>(),
                               settings.EaseType.value_or(DefaultEaseType), std::move(onUpdate),
                               std::move(onCompleted));
    }

    static Ref<LerpDelay> Delay(int32_t delayInMilliseconds) { return Delay(nullptr, delayInMilliseconds); }
    static Ref<LerpDelay> Delay(Flow::Transient* dependency, int32_t delayInMilliseconds);

    // Defined below the ClampedLerp declarations because its body needs them visible: for a plain
    // float, argument-dependent lookup would find nothing later.
    template <class T>
    static typename Lerps::Lerp<T>::LerpFunc GetLerpFunc();

private:
    template <class T>
    static Ref<Lerps::Lerp<T>> LerpInternal(Flow::Transient* dependency, T start, T end, int32_t duration,
                                            typename Lerps::Lerp<T>::LerpFunc lerpFunc,
                                            Easings::Functions easeType, OnUpdate<T> onUpdate,
                                            OnCompleted onCompleted) {
        // The arguments were taken by value, so they can be moved into the new lerp. Their order
        // must follow the constructor of Lerps::Lerp.
        return Engine::New<Lerps::Lerp<T>>(dependency, std::move(start), std::move(end), duration,
                                           std::move(lerpFunc), easeType, std::move(onUpdate),
                                           std::move(onCompleted));
    }
};

// In this and the following blends t is limited to 0 to 1, so callers may pass an overshooting
// easing result and get an end value.
float ClampedLerp(float a, float b, float t);
glm::vec2 ClampedLerp(const glm::vec2& a, const glm::vec2& b, float t);
glm::vec3 ClampedLerp(const glm::vec3& a, const glm::vec3& b, float t);
Engine::Color ClampedLerp(const Engine::Color& a, const Engine::Color& b, float t);
/// The normalised linear blend along the shorter arc.
glm::quat ClampedLerp(const glm::quat& a, const glm::quat& b, float t);
// Falls back to the straight blend when either vector is almost zero.
glm::vec3 ClampedSlerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::quat ClampedSlerp(const glm::quat& a, const glm::quat& b, float t);

// Supporting another type takes a ClampedLerp overload, an entry in this condition and a TextOf
// specialisation, which Lerp's ToString calls.
template <class T>
typename Lerps::Lerp<T>::LerpFunc Lerper::GetLerpFunc() {
    // With if constexpr the unused branch is dropped, so a T without a ClampedLerp overload still
    // compiles here and fails only when called.
    if constexpr (std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
                  std::is_same_v<T, Engine::Color> || std::is_same_v<T, glm::quat>) {
        return [](const T& a, const T& b, float t) { return ClampedLerp(a, b, t); };
    } else {
        throw Engine::Error(
            Engine::Format("Couldn't get lerp func for type {0}", Engine::ShortTypeName(typeid(T))));
    }
}

} // namespace Tech::Vexel::Lerps
