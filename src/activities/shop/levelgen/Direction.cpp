/*
 * Maps each compass direction to its opposite, its quarter turns, a rotation about the vertical
 * axis and a sign for index steps, with no shared state. A Direction cast from an integer outside
 * the four matches no case and reaches the line after the switch: there the functions that return
 * a Direction throw, while ToString and AsRotation give a fallback value. AsQuaternion builds on
 * AsRotation, and Rotate on the two quarter turns, so they inherit that behaviour.
 */
#include "activities/shop/levelgen/Direction.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"

#include <string>

namespace Client::Activities::OrvaneMart {

std::string_view ToString(Direction direction) {
    switch (direction) {
    case Direction::North: return "North";
    case Direction::East: return "East";
    case Direction::South: return "South";
    case Direction::West: return "West";
    }
    return "Unknown";
}

namespace DirectionExtensions {

Direction GetOpposite(Direction direction) {
    switch (direction) {
    case Direction::North: return Direction::South;
    case Direction::East: return Direction::West;
    case Direction::South: return Direction::North;
    case Direction::West: return Direction::East;
    }
    throw Engine::InvalidOperationError("Unhandled Direction");
}

// Follows the compass order, so four calls come back to the start and two equal GetOpposite.
Direction RotateClockwise(Direction direction) {
    switch (direction) {
    case Direction::North: return Direction::East;
    case Direction::East: return Direction::South;
    case Direction::South: return Direction::West;
    case Direction::West: return Direction::North;
    }
    throw Engine::InvalidOperationError("Unhandled Directions: " +
                                        std::to_string(static_cast<int32_t>(direction)));
}

// The inverse of RotateClockwise: East goes to North here, and North back to East there.
Direction RotateAntiClockwise(Direction direction) {
    switch (direction) {
    case Direction::North: return Direction::West;
    case Direction::East: return Direction::North;
    case Direction::South: return Direction::East;
    case Direction::West: return Direction::South;
    }
    throw Engine::InvalidOperationError("Unhandled Directions: " +
                                        std::to_string(static_cast<int32_t>(direction)));
}

Direction Rotate(Direction direction, bool clockwise) {
    return clockwise ? RotateClockwise(direction) : RotateAntiClockwise(direction);
}

glm::vec3 AsRotation(Direction direction) {
    switch (direction) {
    case Direction::North: return {0, 0, 0};
    case Direction::East: return {0, 90, 0};
    case Direction::South: return {0, 180, 0};
    case Direction::West: return {0, 270, 0};
    }
    Engine::Diagnostics::Report(Engine::Severity::Error, "Direction", "Unhandled Direction");
    return {0, 0, 0};
}

// Only the y angle is used, in radians as angleAxis expects. East gives 90 degrees, which turns +z
// (North) onto +x (East); an unknown value gives the identity after AsRotation has logged it.
glm::quat AsQuaternion(Direction direction) {
    return glm::angleAxis(glm::radians(AsRotation(direction).y), glm::vec3(0, 1, 0));
}

// The sign by which a step this way changes its index: North raises the row and East the column,
// South and West lower them.
int32_t GetArrayDirection(Direction direction) {
    return direction == Direction::North || direction == Direction::East ? 1 : -1;
}

bool IsVertical(Direction direction) {
    return direction == Direction::North || direction == Direction::South;
}
bool IsHorizontal(Direction direction) {
    return direction == Direction::East || direction == Direction::West;
}

} // namespace DirectionExtensions

} // namespace Client::Activities::OrvaneMart
