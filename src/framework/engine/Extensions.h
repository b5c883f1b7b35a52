#pragma once

#include "framework/flow/Flow.h"

#include "engine/core/BoundingBox.h"
#include "engine/core/Color.h"
#include "engine/physics/Physics.h"
#include "engine/render/Color32.h"
#include "engine/render/Rect.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/EventTrigger.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace Engine {
class ParticleSystem;
class Sprite;
class Texture;
class Transform;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Tech::Vexel {

/// The application's toolbox over the engine's vectors, colours, transforms, rect transforms,
/// sprites and event triggers, and two bridges into the scheduler.
class Extensions {
public:
    static glm::vec3 LocalToWorldPoint(const Engine::Transform& transform, glm::vec3 point);
    static glm::vec3 WorldToLocalPoint(const Engine::Transform& transform, glm::vec3 point);
    static glm::vec3 ToVector3(glm::vec2 vector, float z = 0) { return {vector.x, vector.y, z}; }
    static glm::vec2 ToVector2(glm::vec3 vector) { return {vector.x, vector.y}; }
    static glm::vec3 SetY(glm::vec3 vector, float y) { return {vector.x, y, vector.z}; }
    /// The distance on the ground plane: y is left out.
    static float Distance2D(glm::vec3 a, glm::vec3 b);
    /// `source` with its length held in [min, max]; a (near) zero vector stays zero.
    static glm::vec3 GetClamped(glm::vec3 source, float min, float max);
    /// The point of the (unbounded) line through the ray nearest to `target`.
    static glm::vec3 ClosestToPoint(const Engine::Ray& ray, glm::vec3 target);
    /// Inside or on any of the four edges.
    static bool Intersects(glm::vec2 point, const Engine::Rect& rect);
    /// False when a component is not a number or infinite.
    static bool IsValidPosition(glm::vec3 position);

    static std::string FullString(glm::vec2 vector);
    static std::string FullString(glm::vec3 vector);
    static std::string FullString(glm::vec4 vector);
    static std::string FullString(const Engine::Color& colour);
    /// xMin, yMin, xMax, yMax.
    static std::string FullString(const Engine::Rect& rect);
    static std::string FullString(const Engine::BoundingBox& bounds);

    static Engine::Color32 ToColor32(const Engine::Color& colour);
    static Engine::Color ToColor(const Engine::Color32& colour);
    /// "#" and six upper-case digits of red, green and blue; alpha is not written.
    static std::string ToHexString(const Engine::Color& colour);
    static Engine::Color MoveTowards(const Engine::Color& current, const Engine::Color& target,
                                     float maxDelta);

    /// Reads the rect transform and changes nothing; kept for the callers that ask for it.
    static void FillToParent(Engine::UI::RectTransform& rect);
    /// Stretched over the parent with one unit of maximum offset.
    static void FitToParent(Engine::UI::RectTransform& rect);
    static void CopyFrom(Engine::UI::RectTransform& rect, const Engine::UI::RectTransform& target);
    static void CopySize(Engine::UI::RectTransform& rect, const Engine::UI::RectTransform& other);
    static void CopyPosition(Engine::Transform& transform, const Engine::Transform& other);
    static void SetGlobalScale(Engine::Transform& transform, glm::vec3 scale);
    static void CopyGlobalScale(Engine::Transform& transform, const Engine::Transform& other);
    static void CopyPositionSizeAndScale(Engine::UI::RectTransform& rect,
                                         const Engine::UI::RectTransform& other);
    /// Both anchors onto the rectangle's centre, anchored position zero.
    static void CenterAnchor(Engine::UI::RectTransform& rect);
    /// The anchors onto the rectangle's corners and the offsets zero: it keeps its place and
    /// stretches with its parent afterwards.
    static void AnchorsToCorners(Engine::UI::RectTransform& rect);
    /// The number of direct children whose own active flag is set.
    static int GetActiveChildCount(const Engine::Transform& transform);

    /// A snapshot of a rect transform that can be put back.
    struct RectTransformCache {
        explicit RectTransformCache(const Engine::UI::RectTransform& rect);
        void Apply(Engine::UI::RectTransform& rect) const;

        glm::vec2 AnchorMin{0}, AnchorMax{0}, OffsetMin{0}, OffsetMax{0}, Pivot{0};
        Engine::Weak<Engine::Transform> Parent;
        glm::vec2 AnchoredPosition{0};
        glm::vec2 SizeDelta{0};
        Engine::Rect Rect;
        int32_t Layer = 0;
        glm::vec3 LocalScale{1};
    };
    static RectTransformCache CreateCache(const Engine::UI::RectTransform& rect) {
        return RectTransformCache(rect);
    }

    /// A sprite over the whole texture, pivot in the centre.
    static Engine::Ref<Engine::Sprite> CreateSprite(const Engine::Ref<Engine::Texture>& texture);
    /// Adds a handler for one event type of the trigger; a second call adds a second one.
    /// What a timeline clip plays after its end.
    static void SetPostExtrapolationMode(Engine::TimelineClip& clip, Engine::ClipExtrapolation mode) {
        clip.postExtrapolation = mode;
    }
    static void AddListener(Engine::UI::EventTrigger& trigger, Engine::UI::EventTriggerType type,
                            std::function<void(Engine::UI::BaseEventData&)> callback);

    /// A service of `scope` that ends once every particle system on the object and its active
    /// descendants has died out (no particles, not emitting, not playing).
    static Engine::Ref<Flow::Service> WaitWhileParticlesArePlaying(Engine::ParticleSystem& particleSystem,
                                                                   Flow::Transient& scope);

    /// Runs a routine that already exists as a coroutine whose first segment runs now; with a
    /// scope it is the scope's dependant, without one it belongs to nobody.
    static Engine::Ref<Flow::Coroutine> StartCoroutine(Flow::Routine routine, Flow::Transient* scope);

    /// Loads every item and gives one future of the results, in the items' order whatever the
    /// order they arrive in.
    template <class TInitial, class TResult>
    static Engine::Ref<Flow::Future<std::vector<TResult>>>
    ToFuture(const std::vector<TInitial>& items,
             const std::function<Engine::Ref<Flow::Future<TResult>>(const TInitial&)>& load,
             Flow::Transient& scope);

    template <class T, class Range>
    static void Enqueue(std::deque<T>& queue, const Range& items) {
        for (const auto& item : items)
            queue.push_back(item);
    }
};

/// Splits a colour into its four channels: `auto [r, g, b, a] = Deconstruct(colour);`.
class DeconstructionExtensions {
public:
    static std::tuple<float, float, float, float> Deconstruct(const Engine::Color& colour) {
        return {colour.r, colour.g, colour.b, colour.a};
    }
};

/// An error that carries a message only.
class IncorrectRuntimeException : public std::runtime_error {
public:
    explicit IncorrectRuntimeException(const std::string& message) : std::runtime_error(message) {}
};

template <class TInitial, class TResult>
Engine::Ref<Flow::Future<std::vector<TResult>>>
Extensions::ToFuture(const std::vector<TInitial>& items,
                     const std::function<Engine::Ref<Flow::Future<TResult>>(const TInitial&)>& load,
                     Flow::Transient& scope) {
    auto result = scope.NewFuture<std::vector<TResult>>();
    if (items.empty()) {
        result->SetValue({});
        return result;
    }
    auto results = std::make_shared<std::vector<TResult>>(items.size());
    auto barrier = scope.NewBarrier();
    for (size_t i = 0; i < items.size(); ++i) {
        Engine::Ref<Flow::Future<TResult>> item = load(items[i]);
        item->Deleted.Add([results, i, weak = Engine::Weak<Flow::Future<TResult>>(item.Get())](
                              Flow::Transient&) { (*results)[i] = weak->Value(); });
        barrier->Add(Engine::Ref<Flow::Transient>(item));
    }
    barrier->Deleted.Add(
        [results, weak = Engine::Weak<Flow::Future<std::vector<TResult>>>(result.Get())](Flow::Transient&) {
            if (auto* future = weak.Get())
                future->SetValue(*results);
        });
    barrier->DeleteIfEmpty();
    return result;
}

} // namespace Tech::Vexel
