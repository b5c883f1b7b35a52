/*
 * Reads, sets and shifts sorting orders by walking a scene object's hierarchy, and moves, turns or
 * scales wrappers over time. Orders written here also widen the shared bounds g_front and g_back,
 * from which BringToFront and SendToBack take their targets. The moves relative to another wrapper
 * measure both with SortingRange first and then shift one. The interpolations are coroutines that
 * take one step per resume until their timer is deleted, then write the exact target.
 */
#include "framework/scene/Physical2DExtensions.h"

#include "framework/scene/Physical2D.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/WorldText.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

namespace Tech::Vexel {

namespace {
// Both bounds start at 0 and only widen until a reset, so g_front is never below 0 and g_back
// never above it. Lowering the front object later does not bring g_front down.
int32_t g_front = 0;
int32_t g_back = 0;

/// Calls `visit` with each sorting component of the object: its sprite renderer, then its
/// world-space text.
template <class F>
void ForEachSorter(Engine::SceneObject& object, F&& visit) {
    if (auto* sprite = object.GetComponent<Engine::SpriteRenderer>())
        visit(static_cast<Engine::Renderer&>(*sprite));
    if (auto* text = object.GetComponent<Engine::UI::WorldText>())
        visit(static_cast<Engine::Renderer&>(*text));
}

// The visitor is passed by reference so that one object gathers its result over the whole walk.
// Inactive children are visited too.
template <class F>
void ForEachSorterBelow(Engine::SceneObject& object, F& visit) {
    ForEachSorter(object, visit);
    for (const auto& child : object.Children())
        ForEachSorterBelow(*child, visit);
}

// The index counts children that carry no renderer as well. Orders can coincide across branches:
// with target 5 the children get 6 and 7, and the first child of the first also gets 7.
void SetOrders(Engine::SceneObject& object, int32_t target) {
    ForEachSorter(object, [&](Engine::Renderer& r) {
        r.SetSortingOrder(target);
        Physical2DExtensions::RegisterSortingOrder(target);
    });
    int32_t i = 0;
    for (const auto& child : object.Children())
        SetOrders(*child, target + i++ + 1);
}

/// The lowest and highest sorting orders under the physical's scene object, in one walk; none
/// when nothing under it sorts (such a physical spans nothing, and nothing moves in front of or
/// behind it).
std::optional<std::pair<int32_t, int32_t>> SortingRange(Physical2D& physical) {
    if (!physical.HasSceneNode())
        return std::nullopt;
    std::optional<std::pair<int32_t, int32_t>> range;
    auto visit = [&](Engine::Renderer& r) {
        const int32_t order = r.SortingOrder();
        // The first order found becomes both ends; orders 4, -2 and 3 end as the pair -2 and 4.
        range = range ? std::pair{std::min(range->first, order), std::max(range->second, order)}
                      : std::pair{order, order};
    };
    ForEachSorterBelow(physical.SceneNode(), visit);
    return range;
}

// The strong reference keeps the wrapper alive across yields, but not its scene object, which is
// why HasSceneNode is asked again at each step and before the last write.
Flow::Routine LerpPositionRoutine(Engine::Ref<Physical2D> physical, glm::vec3 target, float seconds) {
    auto timer = physical->NewTimerf(seconds);
    while (!timer->IsDeleted() && physical->HasSceneNode()) {
        float p = timer->PercentageComplete();
        auto current = physical->Position();
        // The share applies to the distance still left, not to the whole way: from 0 to 100,
        // shares of 0.1, 0.2 and 0.5 give 10, 28 and 64. The base setter takes the target's z too,
        // unlike the vec2 overload.
        physical->Physical::SetPosition(current + (target - current) * p);
        co_yield nullptr;
    }
    if (physical->HasSceneNode())
        physical->Physical::SetPosition(target);
}
} // namespace

int32_t Physical2DExtensions::HighestLayer() noexcept { return g_front; }
int32_t Physical2DExtensions::LowestLayer() noexcept { return g_back; }
void Physical2DExtensions::ResetSortingOrderBackAndFront() noexcept { g_front = g_back = 0; }

void Physical2DExtensions::RegisterSortingOrder(int32_t order) noexcept {
    g_front = std::max(g_front, order);
    g_back = std::min(g_back, order);
}

void Physical2DExtensions::RegisterLayers(Physical2D& physical) { RegisterLayers(physical.SceneNode()); }
// Changes no order; it widens the bounds for renderers whose orders were not written through this
// class.
void Physical2DExtensions::RegisterLayers(Engine::SceneObject& sceneNode) {
    auto visit = [](Engine::Renderer& r) { RegisterSortingOrder(r.SortingOrder()); };
    ForEachSorterBelow(sceneNode, visit);
}

void Physical2DExtensions::ForceSetSortingLayer(Physical2D& physical, int32_t target) {
    ForceSetSortingLayer(physical.HasSceneNode() ? &physical.SceneNode() : nullptr, target);
}
void Physical2DExtensions::ForceSetSortingLayer(Engine::SceneObject* sceneNode, int32_t target) {
    if (sceneNode && Engine::Exists(sceneNode))
        SetOrders(*sceneNode, target);
}
void Physical2DExtensions::SetSortingLayerTo(Physical2D& physical, int32_t target) {
    ForceSetSortingLayer(physical, target);
}

// There is no HasSceneNode test here, so the caller makes sure of it; BringToFrontOf has done so
// through SortingRange.
void Physical2DExtensions::ModifySortingLayer(Physical2D& physical, int32_t layers) {
    ModifySortingLayer(physical.SceneNode(), layers);
}
// The shift grows with index and depth: with 10 the object moves by 10 and its first two children
// by 11 and 12. So even a shift of 0 raises the children.
void Physical2DExtensions::ModifySortingLayer(Engine::SceneObject& sceneNode, int32_t layers) {
    ForEachSorter(sceneNode, [&](Engine::Renderer& r) {
        r.SetSortingOrder(r.SortingOrder() + layers);
        RegisterSortingOrder(r.SortingOrder());
    });
    int32_t i = 0;
    for (const auto& child : sceneNode.Children())
        ModifySortingLayer(*child, layers + i++ + 1);
}

int32_t Physical2DExtensions::GetHighestSortingOrder(Physical2D& physical) {
    return GetHighestSortingOrder(physical.SceneNode());
}
// The start value comes back unchanged when nothing sorts, so test for it before doing arithmetic.
// SortingRange gives none in that case instead.
int32_t Physical2DExtensions::GetHighestSortingOrder(Engine::SceneObject& sceneNode) {
    int32_t highest = std::numeric_limits<int32_t>::min();
    auto visit = [&](Engine::Renderer& r) { highest = std::max(highest, r.SortingOrder()); };
    ForEachSorterBelow(sceneNode, visit);
    return highest;
}
int32_t Physical2DExtensions::GetLowestSortingOrder(Physical2D& physical) {
    return GetLowestSortingOrder(physical.SceneNode());
}
int32_t Physical2DExtensions::GetLowestSortingOrder(Engine::SceneObject& sceneNode) {
    int32_t lowest = std::numeric_limits<int32_t>::max();
    auto visit = [&](Engine::Renderer& r) { lowest = std::min(lowest, r.SortingOrder()); };
    ForEachSorterBelow(sceneNode, visit);
    return lowest;
}

// With g_front at 7 the object gets 8 and its children 9 and 10. Writing those orders raises
// g_front, so the next wrapper brought to the front goes above them.
void Physical2DExtensions::BringToFront(Physical2D& physical) { ForceSetSortingLayer(physical, g_front + 1); }
void Physical2DExtensions::SendToBack(Physical2D& physical) {
    const auto range = SortingRange(physical);
    const int32_t span = range ? range->second - range->first : 0;
    ForceSetSortingLayer(physical, g_back - span - 1);
}
void Physical2DExtensions::BringToFrontOf(Physical2D& physical, Physical2D& other) {
    const auto moved = SortingRange(physical);
    const auto under = SortingRange(other);
    // The lowest moved order lands one above the other's highest: moving 2 to 4 over 5 to 9 shifts
    // by 8, so 2 becomes 10. Children shift by more and stay above as well.
    if (moved && under)
        ModifySortingLayer(physical, under->second - moved->first + 1);
}
void Physical2DExtensions::SendBehindOf(Physical2D& physical, Physical2D& other) {
    const auto moved = SortingRange(physical);
    const auto over = SortingRange(other);
    if (moved && over)
        ModifySortingLayer(physical, over->first - moved->second - 1);
}

Engine::Ref<Flow::Transient> Physical2DExtensions::LerpPosition(Physical2D& physical, glm::vec3 target,
                                                                float seconds) {
    // The lambda itself does not keep the wrapper alive; the routine made from it holds a strong
    // reference.
    Engine::Weak<Physical2D> self(&physical);
    return physical.NewCoroutine([self, target, seconds] {
        return LerpPositionRoutine(Engine::Ref<Physical2D>(self.Get()), target, seconds);
    });
}

Flow::Routine Physical2DExtensions::LerpRotation(Engine::Ref<Physical2D> physical, float degrees,
                                                 float seconds) {
    auto timer = physical->NewTimerf(seconds);
    const auto target = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
    while (!timer->IsDeleted() && physical->HasSceneNode()) {
        // A linear mix of two unit quaternions is generally shorter than unit length, so it is
        // normalized before angles are read from it. glm::lerp expects a share from 0 to 1.
        auto blended = glm::normalize(glm::lerp(physical->Rotation(), target, timer->PercentageComplete()));
        float z = glm::degrees(glm::eulerAngles(blended).z);
        // Euler angles come back signed; -90 becomes 270, the same orientation.
        if (z < 0)
            z += 360;
        physical->SetRotation(z);
        co_yield nullptr;
    }
    if (physical->HasSceneNode())
        physical->SetRotation(degrees);
}

Flow::Routine Physical2DExtensions::LerpScale(Engine::Ref<Physical2D> physical, glm::vec3 target,
                                              float seconds) {
    auto timer = physical->NewTimerf(seconds);
    while (!timer->IsDeleted() && physical->HasSceneNode()) {
        float p = timer->PercentageComplete();
        auto current = physical->LocalScale();
        // Steps over the remaining difference, as the position routine does: from 1 to 3, shares
        // of 0.25 and 0.5 give 1.5 and 2.25.
        physical->SetLocalScale(current + (target - current) * p);
        co_yield nullptr;
    }
    if (physical->HasSceneNode())
        physical->SetLocalScale(target);
}

} // namespace Tech::Vexel
