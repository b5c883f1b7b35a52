/*
 * Converts and adjusts vectors, colours, rectangles and transforms, and hands two kinds of lasting
 * work to the scheduler. The helpers keep no state between calls; a rect transform's earlier
 * layout survives only in a RectTransformCache that the caller holds. Colours bound for bytes or
 * hex text go through one conversion, so both forms agree. In the rect transform helpers the order
 * of reads and writes matters, because offsets, size and position are measured against anchors
 * that the same helper may replace. The particle wait and the coroutine start return objects that
 * go on working after the call.
 */
#include "framework/engine/Extensions.h"

#include "framework/engine/VectorTools.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace Tech::Vexel {

namespace {
uint8_t ToByte(float normalized) {
    // NaN and negative values give 0.
    if (!(normalized > 0))
        return 0;
    // The cast cuts the fraction off: 0.5 gives 127.5 and is stored as 127. Capping at 1 first
    // keeps the product within a byte.
    return uint8_t(std::min(normalized, 1.0f) * 255.0f);
}
// Vectors of almost no length have no usable direction, so they become zero instead of being
// divided by a tiny number.
glm::vec3 Unit(glm::vec3 v) {
    float length = glm::length(v);
    return length > 0.00001f ? v / length : glm::vec3(0);
}
} // namespace

glm::vec3 Extensions::LocalToWorldPoint(const Engine::Transform& transform, glm::vec3 point) {
    return transform.TransformPoint(point);
}

glm::vec3 Extensions::WorldToLocalPoint(const Engine::Transform& transform, glm::vec3 point) {
    return transform.InverseTransformPoint(point);
}

float Extensions::Distance2D(glm::vec3 a, glm::vec3 b) {
    // Height plays no part: (0, 5, 0) and (3, 9, 4) are 5 apart.
    float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

glm::vec3 Extensions::GetClamped(glm::vec3 source, float min, float max) {
    // Comparing squares avoids a square root for vectors already in range. With max 2, (3, 0, 4)
    // has square 25 against 4, so its direction (0.6, 0, 0.8) is scaled to (1.2, 0, 1.6).
    float squared = glm::dot(source, source);
    if (squared < min * min)
        return Unit(source) * min;
    if (squared > max * max)
        return Unit(source) * max;
    return source;
}

glm::vec3 Extensions::ClosestToPoint(const Engine::Ray& ray, glm::vec3 target) {
    // The dot product is the distance along the ray only while Direction has length 1. It is
    // negative for a target behind the origin, which gives a point behind it too.
    return ray.Origin + ray.Direction * glm::dot(ray.Direction, target - ray.Origin);
}

bool Extensions::Intersects(glm::vec2 point, const Engine::Rect& rect) {
    return rect.XMin() <= point.x && point.x <= rect.XMax() && rect.YMin() <= point.y &&
           point.y <= rect.YMax();
}

bool Extensions::IsValidPosition(glm::vec3 position) {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(position.z);
}

std::string Extensions::FullString(glm::vec2 v) { return fmt::format("({}, {})", v.x, v.y); }
std::string Extensions::FullString(glm::vec3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string Extensions::FullString(glm::vec4 v) {
    return fmt::format("({}, {}, {}, {})", v.x, v.y, v.z, v.w);
}
std::string Extensions::FullString(const Engine::Color& c) {
    return fmt::format("({}, {}, {}, {})", c.r, c.g, c.b, c.a);
}
std::string Extensions::FullString(const Engine::Rect& r) {
    // Writes edges, not sizes: a rectangle at (10, 20) that is 30 wide and 40 high reads "(10, 20,
    // 40, 60)".
    return fmt::format("({}, {}, {}, {})", r.XMin(), r.YMin(), r.XMax(), r.YMax());
}
std::string Extensions::FullString(const Engine::BoundingBox& bounds) {
    return "Center: " + FullString(bounds.center) + ", Extents: " + FullString(bounds.extents);
}

Engine::Color32 Extensions::ToColor32(const Engine::Color& colour) {
    return {ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a)};
}

Engine::Color Extensions::ToColor(const Engine::Color32& c) {
    // Bytes 0 and 255 come back as exactly 0 and 1, but a value cut by ToColor32 does not return:
    // 0.5 becomes 127 and then about 0.498.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::string Extensions::ToHexString(const Engine::Color& colour) {
    // Two padded digits per channel keep the length fixed: (1, 0.5, 0) gives "#FF7F00".
    return fmt::format("#{:02X}{:02X}{:02X}", ToByte(colour.r), ToByte(colour.g), ToByte(colour.b));
}

Engine::Color Extensions::MoveTowards(const Engine::Color& current, const Engine::Color& target,
                                      float maxDelta) {
    // Each channel moves on its own and lands exactly on its target once within maxDelta, so it
    // cannot overshoot. With maxDelta 0.5, a channel going from 0.2 to 1 reaches 0.7 and then 1,
    // while nearer channels arrive sooner.
    auto step = [maxDelta](float from, float to) {
        float difference = to - from;
        if (std::abs(difference) <= maxDelta)
            return to;
        return from + (difference >= 0 ? maxDelta : -maxDelta);
    };
    return {step(current.r, target.r), step(current.g, target.g), step(current.b, target.b),
            step(current.a, target.a)};
}

void Extensions::FillToParent(Engine::UI::RectTransform& rect) {
    (void)rect.AnchorMin();
    (void)rect.OffsetMin();
}

void Extensions::FitToParent(Engine::UI::RectTransform& rect) {
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetOffsetMin({0, 0});
    rect.SetOffsetMax({1, 1});
}

void Extensions::CopyFrom(Engine::UI::RectTransform& rect, const Engine::UI::RectTransform& target) {
    // Anchors come before the offsets, which are measured from them. Parent and local scale are
    // not copied.
    rect.SetAnchorMax(target.AnchorMax());
    rect.SetAnchorMin(target.AnchorMin());
    rect.SetPivot(target.Pivot());
    rect.SetOffsetMin(target.OffsetMin());
    rect.SetOffsetMax(target.OffsetMax());
    rect.SetSizeDelta(target.SizeDelta());
    rect.SetRotation(target.Rotation());
}

void Extensions::CopySize(Engine::UI::RectTransform& rect, const Engine::UI::RectTransform& other) {
    // With both anchors on one point the parent's size adds nothing, so the size delta set below
    // is the full width and height.
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    Engine::Rect size = other.GetRect();
    rect.SetSizeDelta({size.width, size.height});
}

void Extensions::CopyPosition(Engine::Transform& transform, const Engine::Transform& other) {
    // Uses Position rather than the local position, so the two transforms may have different
    // parents.
    transform.SetPosition(other.Position());
}

void Extensions::SetGlobalScale(Engine::Transform& transform, glm::vec3 scale) {
    // At local scale 1 the lossy scale is what the ancestors contribute, and dividing by it
    // cancels them. Under a parent scaled by 2, a wanted 3 becomes a local 1.5. No ancestor may
    // have a scale of 0 on an axis.
    transform.SetLocalScale(glm::vec3(1));
    glm::vec3 lossy = transform.LossyScale();
    transform.SetLocalScale(scale / lossy);
}

void Extensions::CopyGlobalScale(Engine::Transform& transform, const Engine::Transform& other) {
    SetGlobalScale(transform, other.LossyScale());
}

void Extensions::CopyPositionSizeAndScale(Engine::UI::RectTransform& rect,
                                          const Engine::UI::RectTransform& other) {
    // Position goes last because CopySize moves the anchors, which can shift the rectangle.
    CopyGlobalScale(rect, other);
    CopySize(rect, other);
    CopyPosition(rect, other);
}

void Extensions::CenterAnchor(Engine::UI::RectTransform& rect) {
    glm::vec2 parent = RteExtensionMethods::ParentSize(rect);
    Engine::Rect own = rect.GetRect();
    glm::vec2 anchorMin = rect.AnchorMin(), anchorMax = rect.AnchorMax();
    glm::vec2 offsetMin = rect.OffsetMin(), offsetMax = rect.OffsetMax();
    // Each corner is moved half the size inwards and expressed as a fraction of the parent, so
    // both results meet at the centre. In a parent 200 wide, with anchors at 0 and offsets 50 and
    // 150, the width is 100 and both give 100 / 200 = 0.5. The parent's size must not be zero.
    glm::vec2 newMin{anchorMin.x + (offsetMin.x + own.width * 0.5f) / parent.x,
                     anchorMin.y + (offsetMin.y + own.height * 0.5f) / parent.y};
    glm::vec2 newMax{anchorMax.x + (offsetMax.x - own.width * 0.5f) / parent.x,
                     anchorMax.y + (offsetMax.y - own.height * 0.5f) / parent.y};
    rect.SetAnchorMin(newMin);
    rect.SetAnchorMax(newMax);
    rect.SetAnchoredPosition({0, 0});
}

void Extensions::AnchorsToCorners(Engine::UI::RectTransform& rect) {
    glm::vec2 parent = RteExtensionMethods::ParentSize(rect);
    // An offset divided by the parent's size is the anchor shift that replaces it: in a parent 200
    // wide, anchors at 0.5 with offsets -50 and 50 become 0.25 and 0.75. Both results are computed
    // before any setter runs, since moving an anchor can change the offsets.
    glm::vec2 newMin = rect.AnchorMin() + rect.OffsetMin() / parent;
    glm::vec2 newMax = rect.AnchorMax() + rect.OffsetMax() / parent;
    rect.SetAnchorMin(newMin);
    rect.SetAnchorMax(newMax);
    rect.SetOffsetMax({0, 0});
    rect.SetOffsetMin({0, 0});
}

int Extensions::GetActiveChildCount(const Engine::Transform& transform) {
    int count = 0;
    for (const auto& child : transform.Owner().Children())
        if (child->ActiveSelf())
            ++count;
    return count;
}

// The parent is held weakly, so a snapshot does not keep it alive; an object at the root stores
// null.
Extensions::RectTransformCache::RectTransformCache(const Engine::UI::RectTransform& rect)
    : AnchorMin(rect.AnchorMin()), AnchorMax(rect.AnchorMax()), OffsetMin(rect.OffsetMin()),
      OffsetMax(rect.OffsetMax()), Pivot(rect.Pivot()),
      Parent(rect.Owner().Parent() ? &rect.Owner().Parent()->GetTransform() : nullptr),
      AnchoredPosition(rect.AnchoredPosition()), Rect(rect.GetRect()), Layer(rect.Owner().Layer()),
      LocalScale(rect.LocalScale()) {}

void Extensions::RectTransformCache::Apply(Engine::UI::RectTransform& rect) const {
    // The parent is restored first because the values that follow are relative to it.
    rect.SetParent(Parent.Get(), true);
    rect.SetLocalScale(LocalScale);
    rect.SetPivot(Pivot);
    rect.SetAnchorMin(AnchorMin);
    rect.SetAnchorMax(AnchorMax);
    // When the anchors coincide, the two offsets fix place and size together: -50 and 50 mean a
    // width of 100 around the anchor. They are measured from the anchors, which therefore have to
    // be set already.
    if (VectorTools::IsAproximately(AnchorMin, AnchorMax)) {
        rect.SetOffsetMin(OffsetMin);
        rect.SetOffsetMax(OffsetMax);
    } else {
        rect.SetAnchoredPosition(AnchoredPosition);
    }
    rect.Owner().SetLayer(Layer);
}

Engine::Ref<Engine::Sprite> Extensions::CreateSprite(const Engine::Ref<Engine::Texture>& texture) {
    // The rectangle is in the texture's pixels, while the pivot is a fraction of it. The texture
    // is dereferenced here and must not be null.
    auto sprite = Engine::Sprite::Create(
        texture, Engine::Rect(0, 0, float(texture->Width()), float(texture->Height())), {0.5f, 0.5f});
    sprite->SetName("Extension-CreateSprite");
    return sprite;
}

void Extensions::AddListener(Engine::UI::EventTrigger& trigger, Engine::UI::EventTriggerType type,
                             std::function<void(Engine::UI::BaseEventData&)> callback) {
    trigger.On(type).Add(std::move(callback));
}

Engine::Ref<Flow::Service> Extensions::WaitWhileParticlesArePlaying(Engine::ParticleSystem& particleSystem,
                                                                    Flow::Transient& scope) {
    auto service = scope.NewService();
    std::vector<Engine::Weak<Engine::ParticleSystem>> systems;
    // The list is gathered once, so systems added under the object later are not waited for. Weak
    // references let a destroyed system count as finished.
    for (auto* system : particleSystem.Owner().GetComponentsInChildren<Engine::ParticleSystem>())
        systems.emplace_back(system);
    // The handler is stored in the service itself; a strong reference here would make the service
    // keep itself alive.
    Engine::Weak<Flow::Service> weak(service.Get());
    service->Tick.Add([weak, systems] {
        bool alive = std::ranges::any_of(systems, [](const Engine::Weak<Engine::ParticleSystem>& s) {
            auto* system = s.Get();
            return system && !system->IsDestroyed() &&
                   (system->ParticleCount() > 0 || system->IsEmitting() || system->IsPlaying());
        });
        if (!alive)
            if (auto* self = weak.Get())
                self->Delete();
    });
    return service;
}

Engine::Ref<Flow::Coroutine> Extensions::StartCoroutine(Flow::Routine routine, Flow::Transient* scope) {
    // The factory can be copied because the routine sits behind a shared pointer, but it moves the
    // routine out and so can supply it only once.
    auto held = std::make_shared<Flow::Routine>(std::move(routine));
    Flow::Coroutine::Factory factory = [held]() { return std::move(*held); };
    if (scope)
        return scope->NewCoroutine(factory, true);
    return Engine::New<Flow::Coroutine>(factory, "", true);
}

} // namespace Tech::Vexel
