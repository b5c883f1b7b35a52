#pragma once

#include "activities/ActivityData.h"

#include "curriculum/objects/StructureObjects.h"
#include "learning/LearningElement.h"
#include "learning/assets/MappingInstances.h"

#include <string>
#include <vector>

namespace Client::Activities::RobotTalk {

using StructureElement = GameWorld::Learning::Core::Elements::ILearningElementOf<
    Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure>;

/// The sentences of one run, in the order the learning model chose them. The first sentence's
/// category stands for the run.
class RobotTalkActivityData : public ActivityData {
public:
    /// Throws an argument error for an empty list: a run needs a first sentence.
    explicit RobotTalkActivityData(std::vector<StructureElement> structures);

    const std::vector<StructureElement>& Structures() const noexcept { return _structures; }
    Orvane::Wrenfold::Shared::LearningCategory Category() const noexcept { return _category; }

private:
    std::vector<StructureElement> _structures;
    Orvane::Wrenfold::Shared::LearningCategory _category{};
};

/// One sentence of a run as the classmates say it and the child is expected to: its text, the
/// element the answer goes to, and its picture and recordings. Not changed once made.
class RobotTalkData {
public:
    RobotTalkData(std::string sentence, StructureElement element,
                  Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> assets)
        : Sentence(std::move(sentence)), LearningElement(std::move(element)), Assets(std::move(assets)) {}

    std::string Sentence;
    StructureElement LearningElement;
    Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> Assets;
};

} // namespace Client::Activities::RobotTalk
