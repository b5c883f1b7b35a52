#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Drive {

/// Shows the world from this pose through a camera of the script's own over the game's, until
/// the area is left; false when there is no game camera to lay it over.
bool ShowFrom(glm::vec3 eye, glm::quat rotation, float fieldOfView);

/// Where a point of the world shows on screen through the world's camera; none without a camera
/// or behind it.
std::optional<glm::vec2> OnScreen(glm::vec3 world);

/// A walk along the walkable mesh's path: its length and how near it passes each of the points
/// asked about (in metres, on the ground).
struct WalkableWay {
    float Length = 0;
    std::vector<float> Passes;
};
/// The way from one point to another, whose end lies within `endReach` of the mesh; none when no
/// whole way leads there.
std::optional<WalkableWay> FindWalkableWay(glm::vec3 from, glm::vec3 to, const std::vector<glm::vec3>& clear,
                                           float endReach = 2.0f);

/// The driver's commands and conditions for the world: `area NAME [TRIGGER]` enters an area (by
/// its first doorway, or where its game puts the child when it has none), `doorway NAME` walks
/// the child up to a doorway of the current area and uses it as a tap would, `expect area NAME`
/// checks where the child is.
void RegisterWorldCommands();
/// The crowd and the animal characters: standing by a student, tapping a character, and the
/// conditions on what they do.
void RegisterCrowdCommands();
/// The world's usable objects, the trail of crumbs, the walking lesson and the cloud shadows.
void RegisterInteractiveCommands();
/// Looking through the cameras of an area's tables, and through a camera on a rail.
void RegisterCameraCommands();

} // namespace Drive
