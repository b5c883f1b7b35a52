/*
 * Works out where a dropped picture settles along a shelf and how far it lies from the nearest
 * snap point. The drop is turned into the collider's local x and tested against the spans already
 * registered; it is then either clamped to the shelf or moved beside the first span it touches, to
 * the nearer side with room. These queries leave the shelf unchanged: a place counts as taken only
 * after RegisterSpaceUsed, so a caller has to register each placed picture before asking about the
 * next.
 */
#include "activities/sortitout/SortItOutPhysicals.h"

#include "layouts/DigitalWordTwisterToSortItOut.h"

#include "framework/engine/VectorTools.h"

#include "engine/core/Format.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Client::Activities::DigitalActivities::SortItOut {

std::string Shelf::XBounds::ToString() const {
    return Engine::Format("LeftPos: {0}, RightPos: {1}", LeftPos, RightPos);
}

std::string Shelf::SpaceInfo::ToString() const {
    return Engine::Format("X: {0}, Width: {1}, Bounds: {2}", X, Width, Bounds.ToString());
}

namespace {
/// The spaces that pass, by centre from the left; equal centres keep the order they came in.
template <class F>
std::vector<Shelf::SpaceInfo> InAscendingX(const std::vector<Shelf::SpaceInfo>& spaces, F passes) {
    std::vector<size_t> order;
    for (size_t i = 0; i < spaces.size(); ++i)
        if (passes(spaces[i]))
            order.push_back(i);
    // std::sort may reorder equal elements, so the index breaks ties between equal centres and
    // keeps the result repeatable.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return spaces[a].X < spaces[b].X || (spaces[a].X == spaces[b].X && a < b);
    });
    std::vector<Shelf::SpaceInfo> sorted;
    for (size_t i : order)
        sorted.push_back(spaces[i]);
    return sorted;
}
} // namespace

Shelf::Shelf(Engine::UI::RectTransform& shelfObject)
    : _rect(&shelfObject), _layout(std::make_unique<Layout>(shelfObject.Owner())) {
    // The rect is in the collider's local space: x = -300 with a width of 600 gives a span from
    // -300 to 300. Without a collider the span stays 0 to 0.
    if (auto* collider = _layout->ColliderRect.Get()) {
        const Engine::Rect r = collider->GetRect();
        _bounds = {r.x, r.x + r.width};
    }
}

Shelf::Shelf(XBounds bounds) : _bounds(bounds) {}

Shelf::~Shelf() = default;
Shelf::Shelf(Shelf&&) noexcept = default;

Engine::UI::RectTransform* Shelf::ColliderRect() const {
    return _layout ? _layout->ColliderRect.Get() : nullptr;
}
Engine::UI::RectTransform* Shelf::SnappingPoint() const {
    return _layout ? _layout->SnapPointsParent.Get() : nullptr;
}

// Limits the centre so that the picture's edges stay on the shelf. From -300 to 300 with a half
// width of 50, the centre may lie from -250 to 250, so a drop at 290 comes back as 250.
float Shelf::ClampToBounds(float x, float half) const {
    if (x < _bounds.LeftPos + half)
        return _bounds.LeftPos + half;
    if (x > _bounds.RightPos - half)
        return _bounds.RightPos - half;
    return x;
}

float Shelf::GetClosestAvailableX(const Engine::UI::RectTransform& dropRect) const {
    auto* collider = ColliderRect();
    if (!collider)
        return 0;
    // Where the drop is along the shelf, in the collider's own space.
    const glm::vec3 at =
        collider->Owner().GetTransform().InverseTransformPoint(dropRect.Owner().GetTransform().Position());
    return GetClosestAvailableX(at.x, dropRect.GetRect().width);
}

bool Shelf::CheckRightBounds(const SpaceInfo& space, float width) const {
    // An exact fit counts: with the shelf ending at 300 and the space at 200, a picture 100 wide
    // still passes.
    return width <= _bounds.RightPos - space.Bounds.RightPos;
}

bool Shelf::CheckLeftBounds(const SpaceInfo& space, float width) const {
    // The room between the shelf's left edge and the space's, for a shelf whose left edge lies
    // left of its centre.
    return width <= std::abs(_bounds.LeftPos) + space.Bounds.LeftPos;
}

// Tries the hit first, then the spaces centred at or right of it, from the nearest centre
// outwards. With pictures 100 wide at 0 and 100 on a shelf ending at 300, a hit on the first
// proposes 100, which is taken; the second then proposes 150 + 50 = 200, which is free.
std::optional<float> Shelf::GetPositionToTheRight(const SpaceInfo& hit, float width) const {
    std::vector<SpaceInfo> list{hit};
    const auto further = InAscendingX(_usedSpaces, [&](const SpaceInfo& space) { return space.X >= hit.X; });
    list.insert(list.end(), further.begin(), further.end());
    for (const auto& space : list) {
        if (!CheckRightBounds(space, width))
            continue;
        const float proposal = space.Bounds.RightPos + width / 2;
        // The list holds copies, so the hit is recognised by its values and not by its address.
        const bool free = std::none_of(list.begin(), list.end(), [&](const SpaceInfo& other) {
            return !(other == hit) && PositionIsInSpace(other, proposal);
        });
        if (free)
            return proposal;
    }
    return std::nullopt;
}

std::optional<float> Shelf::GetPositionToTheLeft(const SpaceInfo& hit, float width) const {
    std::vector<SpaceInfo> list{hit};
    const auto further = InAscendingX(_usedSpaces, [&](const SpaceInfo& space) { return space.X <= hit.X; });
    list.insert(list.end(), further.begin(), further.end());
    for (const auto& space : list) {
        if (!CheckLeftBounds(space, width))
            continue;
        // The new picture's right edge meets the space's left edge: a space starting at -50 and a
        // width of 100 give a centre of -100.
        const float proposal = space.Bounds.LeftPos - width / 2;
        const bool free = std::none_of(list.begin(), list.end(), [&](const SpaceInfo& other) {
            return !(other == hit) && PositionIsInSpace(other, proposal);
        });
        if (free)
            return proposal;
    }
    return std::nullopt;
}

float Shelf::GetClosestAvailableX(float x, float width) const {
    const float half = width / 2;
    if (_usedSpaces.empty())
        return ClampToBounds(x, half);
    const SpaceInfo* hit = nullptr;
    // Spaces are searched in the order they were registered, so when a drop touches several, the
    // earliest one is the one it settles beside.
    for (const auto& space : _usedSpaces)
        if (PositionIsInSpace(space, x) || PositionIsInSpace(space, x - width) ||
            PositionIsInSpace(space, x + half)) {
            hit = &space;
            break;
        }
    if (!hit)
        return ClampToBounds(x, half);
    const auto right = GetPositionToTheRight(*hit, width);
    const auto left = GetPositionToTheLeft(*hit, width);
    // Neither side has room: the picture stays where it was dropped, over its neighbours.
    if (!right && !left)
        return x;
    if (!left)
        return *right;
    if (!right)
        return *left;
    // A tie goes to the right: a drop at 0 between free places at 100 and -100 settles at 100.
    return std::abs(x - *right) <= std::abs(x - *left) ? *right : *left;
}

std::optional<float> Shelf::GetNearestSnapHeight(const Engine::UI::RectTransform& element,
                                                 const Engine::UI::RectTransform& canvasRect) const {
    auto* snaps = SnappingPoint();
    if (!snaps || snaps->Owner().Children().empty())
        return std::nullopt;
    const auto corners = Tech::Vexel::RteExtensionMethods::GetCanvasSpaceCorners(element, canvasRect);
    // Distances compare by size but keep their sign. Starting from the largest float lets the
    // first measured point replace it; distances of 30 and then -10 give -10.
    float best = std::numeric_limits<float>::max();
    for (const auto& child : snaps->Owner().Children()) {
        auto* point = child->GetComponent<Engine::UI::RectTransform>();
        if (!point)
            continue;
        const float d =
            corners[0].y - Tech::Vexel::RteExtensionMethods::GetCanvasSpaceCorners(*point, canvasRect)[0].y;
        // On equal distance the earlier point stays.
        if (std::abs(best) > std::abs(d))
            best = d;
    }
    return best;
}

} // namespace Client::Activities::DigitalActivities::SortItOut
