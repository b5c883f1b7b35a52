/*
 * Ties a behaviour to its one student through a weak reference and finds random places around a
 * point for the behaviours to use.
 */
#include "world/crowd/StudentBehaviour.h"

#include "world/areas/Area.h"
#include "world/students/Student.h"

#include "framework/general/Rand.h"

#include "engine/navigation/NavMesh.h"

#include <cmath>

namespace Client::Physicals::StudentActivities {

StudentBehaviour::StudentBehaviour(Areas::Area& areaScope, Student& student)
    : ActorBehaviour(areaScope, student), _student(&student) {}

glm::vec3 StudentBehaviour::GetRandomSurroundingPosition(glm::vec3 position, float range) {
    float angle = Tech::General::Rand::NextFloat(0.0f, 6.2831853f);
    // Height is kept: range 2 at angle 0 turns (10, 0, 5) into (12, 0, 5).
    glm::vec3 point{position.x + range * std::cos(angle), position.y, position.z + range * std::sin(angle)};
    Engine::NavMeshHit hit;
    // A hit replaces the whole point, height included, so the result may lie nearer or farther
    // than range.
    if (Engine::NavMesh::SamplePosition(point, hit, 2.0f, Engine::NavMesh::AllAreas))
        return hit.Position;
    return point;
}

Tech::Vexel::GeTransform StudentBehaviour::Surrounding(const Tech::Vexel::GeTransform& transform,
                                                       float range) {
    auto result = transform;
    result.Position = GetRandomSurroundingPosition(transform.Position, range);
    return result;
}

} // namespace Client::Physicals::StudentActivities
