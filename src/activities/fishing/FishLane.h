#pragma once

#include "activities/ActivityBeat.h"

#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Client::Activities::Fishing {

class FishBase;

/// One swimming lane between a point on the left bank and one on the right.
class FishLane : public ActivityBeat {
public:
    enum class Direction : int32_t { Left = 0, Right = 1 };

    FishLane(ActivityMainLoop& activity, glm::vec3 spawnPoint1, glm::vec3 spawnPoint2, Direction direction);

    std::vector<Engine::Ref<FishBase>> FishList() const { return _fishList; }
    Direction GetDirection() const noexcept { return _direction; }
    float Speed() const noexcept { return _speed; }
    /// Also sets the speed of every fish in the lane now.
    void SetSpeed(float speed);
    /// Puts a fish in the lane: it swims from the lane's start to its end at the lane's speed.
    void Add(Engine::Ref<FishBase> fish);
    /// Sends the lane's fish away; generic fish leave the list at once.
    void ClearGenericFish();

private:
    float _speed = 0.75f;
    glm::vec3 _spawnPoint1;
    glm::vec3 _spawnPoint2;
    Direction _direction;
    std::vector<Engine::Ref<FishBase>> _fishList;
};

} // namespace Client::Activities::Fishing
