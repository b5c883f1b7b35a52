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
/// generated level. One set for the process, replaced by each run.
class OrvaneMartLevel {
public:
    /// A new run: forgets the browsing places of the last one.
    OrvaneMartLevel();

    /// Takes the new store's browsing places and points; a store that lacks any of its five
    /// key points cannot be played, and that ends with an error naming them.
    static void Initialise(const LevelLayout& layout);
    /// A browsing place nobody stands at, drawn at random; none while every place is taken (the
    /// customer asks again later).
    static PointOfInterest* GetRandomAvailablePointOfInterest();

    static const std::vector<Engine::Ref<PointOfInterest>>& PointsOfInterest();
    static glm::vec3 CustomerWaitToEnterPoint();
    static glm::vec3 CustomerWalkInsidePoint();
    static glm::vec3 CustomerExitPoint();
    static glm::vec3 CustomerPurchasePoint();
    static glm::quat CustomerPurchaseDirection();
};

} // namespace Client::Activities::OrvaneMart
