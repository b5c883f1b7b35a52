#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <string_view>

namespace Client::Activities::OrvaneMart {

/// The four compass directions on the shop's floor: North is +z (higher rows), East +x
/// (higher columns).
enum class Direction : int32_t { North = 0, East = 1, South = 2, West = 3 };

std::string_view ToString(Direction direction);

namespace DirectionExtensions {

/// Throws for a value outside the four.
Direction GetOpposite(Direction direction);
Direction RotateClockwise(Direction direction);
Direction RotateAntiClockwise(Direction direction);
Direction Rotate(Direction direction, bool clockwise);
/// Euler angles in degrees about the vertical axis; an unknown value logs and gives none.
glm::vec3 AsRotation(Direction direction);
glm::quat AsQuaternion(Direction direction);
/// +1 for North and East, -1 otherwise.
int32_t GetArrayDirection(Direction direction);
bool IsVertical(Direction direction);
bool IsHorizontal(Direction direction);

} // namespace DirectionExtensions

} // namespace Client::Activities::OrvaneMart
