#pragma once

#include "world/npcs/ActorBehaviour.h"
#include "world/students/Student.h"

#include "framework/engine/GeTransform.h"

#include <glm/vec3.hpp>

namespace Client::Physicals {
class Student;
}

namespace Client::Physicals::StudentActivities {

/// What one student of the crowd does: each behaviour moves exactly one student for its
/// whole life.
class StudentBehaviour : public ActorBehaviour {
public:
    StudentBehaviour(Areas::Area& areaScope, Student& student);

    Student* GetStudent() const { return _student.Get(); }

    /// A point `range` from the position in the ground plane in a random direction, on the
    /// walkable ground when it has a point within 2 units.
    static glm::vec3 GetRandomSurroundingPosition(glm::vec3 position, float range);
    static Tech::Vexel::GeTransform Surrounding(const Tech::Vexel::GeTransform& transform, float range);

protected:
    Engine::Weak<Student> _student;
};

} // namespace Client::Physicals::StudentActivities
