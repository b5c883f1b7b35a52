#pragma once

#include "activities/ActivityWowMoment.h"

#include "world/data/RuntimeObjects.h"

#include "framework/flow/Routine.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Client::Physicals {
class Actor;
}

namespace Client::Activities::RobotTalk {

class RobotTalkActivity;

/// The robot game's celebration: the hearts fly one by one to the middle of the screen, then
/// the child and the robot give each other a high five when a grown-up helped, or, when the
/// child did it alone, the classmates line up beside the child and everybody dances with the
/// robot.
class RobotTalkWowMoment : public ActivityWowMoment {
public:
    explicit RobotTalkWowMoment(RobotTalkActivity& activity);

    /// A point near a pivot: `offset` is along its left, up and forward.
    static glm::vec3 FindPos(glm::vec3 pivot, glm::quat rotation, glm::vec3 offset);
    /// A fixed view placed from the robot: `offsetPos` as FindPos takes it, turned from the
    /// robot's own rotation by `offsetRot` (degrees).
    static Engine::Ref<EditorWorldData::RuntimeObjectCamera> MakeCameraData(glm::vec3 robotPosition,
                                                                            glm::quat robotRotation,
                                                                            glm::vec3 offsetPos,
                                                                            glm::vec3 offsetRot);

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override;

private:
    /// A classmate goes to its place beside the child, and is put there if it cannot walk it.
    Tech::Flow::Routine Join(Engine::Ref<Physicals::Actor> kid, glm::vec3 place);
    Tech::Flow::Routine WowSequence(RobotTalkActivity& activity);
    Tech::Flow::Routine SuperWowSequence(RobotTalkActivity& activity);
};

} // namespace Client::Activities::RobotTalk
