/*
 * Loads the question and the answer of each sentence with the narrator's voice, and gathers them
 * into one FireworkAssets per sentence. The overload taking the activity's data only unpacks the
 * sentences for the one taking a list. Results leave by two ways: the future receives the whole
 * list at the end, while each loaded structure is also put into AssetContainer under its own ID.
 */
#include "activities/firework/FireworkAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Firework {

using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;

Tech::Flow::Routine FireworkAssetLoader::LoadInternal(Engine::Ref<FireworkActivityData> activityData,
                                                      Engine::Ref<ListFuture> future) {
    if (!activityData)
        throw Engine::NullReferenceError("The fireworks' loader was given no sentences");
    co_yield LoadInternal(activityData->ClozeStructures(), future);
}

Tech::Flow::Routine FireworkAssetLoader::LoadInternal(std::vector<Element> groups,
                                                      Engine::Ref<ListFuture> future) {
    auto loader = Engine::New<GameWorld::Learning::Assets::SimpleStructureLoader>(
        &LoadScope(), std::vector<CurriculumSpeaker>{CurriculumSpeaker::Narrator});
    std::vector<Engine::Ref<FireworkAssets>> loaded;
    for (const auto& group : groups) {
        // Empty entries are passed over, so the resulting list can be shorter than the one given.
        if (!group)
            continue;
        auto& target = group.Target();
        if (!target.QuestionAnswerPair || !target.QuestionAnswerPair->Question ||
            !target.QuestionAnswerPair->Answer)
            throw Engine::InvalidOperationError("A sentence of the fireworks has no question or no answer");
        Engine::Ref<CurriculumSimpleStructure> question(target.QuestionAnswerPair->Question);
        Engine::Ref<CurriculumSimpleStructure> answer(target.QuestionAnswerPair->Answer);
        auto assets = Engine::New<FireworkAssets>(target.ElementID());
        // Both loads are started before the barrier waits, so they run side by side; the next
        // sentence starts only when both have ended.
        auto questionLoad = loader->LoadAssets(question);
        auto answerLoad = loader->LoadAssets(answer);
        co_yield LoadScope().NewBarrier(questionLoad, answerLoad);
        // A failed load stops nothing: its half of the assets stays null, and
        // FireworkGame::NextRound copes with that.
        if (questionLoad->Available()) {
            assets->QuestionAssets = questionLoad->Value();
            AssetContainer->Add(question->ID, Engine::Ref<GameWorld::Learning::Assets::MappingInstance>(
                                                  assets->QuestionAssets));
        }
        if (answerLoad->Available()) {
            assets->AnswerAssets = answerLoad->Value();
            // FireworkGame::RevealPicture looks here by the answer's ID when the sentence itself
            // carries no picture.
            AssetContainer->Add(
                answer->ID, Engine::Ref<GameWorld::Learning::Assets::MappingInstance>(assets->AnswerAssets));
        }
        loaded.push_back(assets);
    }
    // Set once, after the last sentence; an exception above leaves the future without a value.
    future->SetValue(loaded);
}

} // namespace Client::Activities::Firework
