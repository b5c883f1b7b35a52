#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/robottalk/RobotTalkActivityData.h"

#include <vector>

namespace Client::Activities::RobotTalk {

/// Loads every sentence's picture and its recordings in a classmate's and in the robot's voice,
/// and keeps the sentences of the run in the data's order.
class RobotTalkAssetLoader
    : public ElementActivityAssetLoader<RobotTalkActivityData,
                                        Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure,
                                        GameWorld::Learning::Assets::SimpleStructureAssets> {
public:
    /// The run's sentences in the order of the data, once loaded.
    std::vector<RobotTalkData> Data;

protected:
    Tech::Flow::Routine LoadInternal(std::vector<Element> structures,
                                     Engine::Ref<ListFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<RobotTalkActivityData> activityData,
                                     Engine::Ref<ListFuture> future) override;
};

} // namespace Client::Activities::RobotTalk
