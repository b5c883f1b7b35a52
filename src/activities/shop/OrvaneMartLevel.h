#pragma once

#include "activities/shop/levelgen/LevelLayout.h"

#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::OrvaneMart {

/// A place in front of a shelf where one customer stops to browse.
class PointOfInterest : public Engine::Object {
public:
    explicit PointOfInterest(Engine::SceneObject& transform);

    bool Occupied = false;
    void OccupyPoint() { Occupied = true; }
    void VacatePoint() { Occupied = false; }
    glm::vec3 Position() const;
    /// The world rotation in degrees, each angle in 0..360.
    glm::vec3 EulerRotation() const;

private:
    Engine::Weak<Engine::SceneObject> _transform;
};

/// Where the customers of the store go: the browsing places and the five points of the
/// generated level. Each run of the shop has its own, made with it.
class OrvaneMartLevel {
public:
    /// The level of the shop run that the scope is; throws for a scope that is no shop run.
    static OrvaneMartLevel& Of(Tech::Vexel::Scope& scope);

    /// Takes the new store's browsing places and points, in place of any it had; a store that
    /// lacks any of its five key points cannot be played, and that ends with an error naming
    /// them.
    void Initialise(const LevelLayout& layout);
    /// A browsing place nobody stands at, drawn at random; none while every place is taken (the
    /// customer asks again later).
    PointOfInterest* GetRandomAvailablePointOfInterest() const;

    const std::vector<Engine::Ref<PointOfInterest>>& PointsOfInterest() const noexcept {
        return _pointsOfInterest;
    }
    glm::vec3 CustomerWaitToEnterPoint() const noexcept { return _waitToEnter; }
    glm::vec3 CustomerWalkInsidePoint() const noexcept { return _walkInside; }
    glm::vec3 CustomerExitPoint() const noexcept { return _exit; }
    glm::vec3 CustomerPurchasePoint() const noexcept { return _purchase; }
    glm::quat CustomerPurchaseDirection() const noexcept { return _purchaseDirection; }

private:
    std::vector<Engine::Ref<PointOfInterest>> _pointsOfInterest;
    glm::vec3 _waitToEnter{0}, _walkInside{0}, _exit{0}, _purchase{0};
    glm::quat _purchaseDirection{1, 0, 0, 0};
};

} // namespace Client::Activities::OrvaneMart
