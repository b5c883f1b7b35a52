/*
 * Keeps the places customers walk to, read from a generated store layout. `Initialise` has to run
 * before the points mean anything, as they start at the origin. Customers then reach the level
 * through `Of`, draw a free browsing place and mark it as taken themselves.
 */
#include "activities/shop/OrvaneMartLevel.h"

#include "activities/shop/OrvaneMartActivity.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart {

PointOfInterest::PointOfInterest(Engine::SceneObject& transform) : _transform(&transform) {}

glm::vec3 PointOfInterest::Position() const {
    auto* transform = _transform.Get();
    // Falls back to the world origin once the scene object is gone, which a caller cannot tell
    // from a real position there.
    return transform ? transform->GetTransform().Position() : glm::vec3(0);
}

glm::vec3 PointOfInterest::EulerRotation() const {
    auto* transform = _transform.Get();
    return transform ? transform->GetTransform().EulerAngles() : glm::vec3(0);
}

OrvaneMartLevel& OrvaneMartLevel::Of(Tech::Vexel::Scope& scope) {
    // The scope must itself be the shop activity; an object inside the run passes its scope, not
    // itself.
    auto* shop = dynamic_cast<OrvaneMartActivity*>(&scope);
    if (!shop)
        throw Engine::InvalidOperationError("Only the objects of a run of the shop walk its store");
    return shop->Level();
}

void OrvaneMartLevel::Initialise(const LevelLayout& layout) {
    // Checked before anything is replaced, so a layout that is refused leaves the earlier places
    // and points as they were.
    auto missing = layout.MissingKeyPoints();
    if (!missing.empty()) {
        std::string names;
        for (const auto& name : missing)
            names += (names.empty() ? "" : ", ") + name;
        throw Engine::InvalidOperationError("The shop's store cannot be played without its " + names +
                                            ": place them in its static pieces");
    }
    // Dropping the old places also drops their occupied marks; the new ones all start free.
    _pointsOfInterest.clear();
    for (const auto& weak : layout.PointsOfInterest)
        if (auto* point = weak.Get())
            _pointsOfInterest.push_back(Engine::New<PointOfInterest>(*point));
    // Dereferences without a test, relying on the check for missing key points above.
    auto at = [&](KeyPoint point) { return layout.KeyPointOf(point)->GetTransform().Position(); };
    _waitToEnter = at(KeyPoint::Entrance);
    _walkInside = at(KeyPoint::WalkInsidePoint);
    _exit = at(KeyPoint::Exit);
    _purchase = at(KeyPoint::Register);
    _purchaseDirection = layout.KeyPointOf(KeyPoint::Register)->GetTransform().Rotation();
}

// Drawing a place does not reserve it: until the caller uses `OccupyPoint`, a second draw can
// return the same one. The pointer is borrowed from this level's list, which `Initialise` empties.
PointOfInterest* OrvaneMartLevel::GetRandomAvailablePointOfInterest() const {
    std::vector<PointOfInterest*> free;
    for (const auto& point : _pointsOfInterest)
        if (!point->Occupied)
            free.push_back(point.Get());
    if (free.empty())
        return nullptr;
    return Tech::General::Rand::RandomItem(free);
}

} // namespace Client::Activities::OrvaneMart
