/*
 * Takes over a run's list of sentences and copies the category of its first entry.
 */
#include "activities/robottalk/RobotTalkActivityData.h"

#include "engine/core/Errors.h"

namespace Client::Activities::RobotTalk {

RobotTalkActivityData::RobotTalkActivityData(std::vector<StructureElement> structures)
    : ActivityData("RobotTalk"), _structures(std::move(structures)) {
    // Only the first entry is checked; a null further back passes here.
    if (_structures.empty() || !_structures.front())
        throw Engine::InvalidArgumentError("The robot game needs at least one sentence");
    _category = _structures.front()->Category();
}

} // namespace Client::Activities::RobotTalk
