/*
 * Turns a run's chosen sentences into the texts, elements and assets its rounds use. Nulls and
 * repeats are dropped first, then one call loads the student and robot recordings for what is
 * left. The results are joined by position into Data.
 */
#include "activities/robottalk/RobotTalkAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities::RobotTalk {

using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;

Tech::Flow::Routine RobotTalkAssetLoader::LoadInternal(Engine::Ref<RobotTalkActivityData> activityData,
                                                       Engine::Ref<ListFuture> future) {
    if (!activityData)
        throw Engine::NullReferenceError("The robot game's loader was given no sentences");
    co_yield LoadInternal(activityData->Structures(), future);
}

Tech::Flow::Routine RobotTalkAssetLoader::LoadInternal(std::vector<Element> structures,
                                                       Engine::Ref<ListFuture> future) {
    auto loader = Engine::New<GameWorld::Learning::Assets::SimpleStructureLoader>(
        &LoadScope(), std::vector<CurriculumSpeaker>{CurriculumSpeaker::Student, CurriculumSpeaker::Robot});
    std::vector<Engine::Ref<CurriculumSimpleStructure>> targets;
    std::vector<Element> kept;
    for (const auto& structure : structures) {
        if (!structure)
            continue;
        // One sentence once: the loader's list is keyed by structure.
        Engine::Ref<CurriculumSimpleStructure> target(&structure.Target());
        if (std::ranges::find(targets, target) != targets.end())
            continue;
        // Both lists grow together, so one index fits both: A, null, B, A leaves A, B, and the
        // first A's element stays.
        targets.push_back(target);
        kept.push_back(structure);
    }
    auto loaded = loader->LoadAssets(targets);
    co_yield loaded;
    const auto& assets = loaded->Value();
    // Emptied first, so a second load replaces the sentences instead of adding to them.
    Data.clear();
    // Stops at the shorter list; a structure without a sentence gets empty text.
    for (size_t i = 0; i < kept.size() && i < assets.size(); ++i)
        Data.emplace_back(targets[i]->Sentence.value_or(std::string()), kept[i], assets[i]);
    // Set last, so Data is already filled when the future completes.
    future->SetValue(assets);
}

} // namespace Client::Activities::RobotTalk
