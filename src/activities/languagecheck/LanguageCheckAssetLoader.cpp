/*
 * Gathers the distinct sentences of a language check's pages, loads their assets for the narrator
 * alone, and looks them up again by sentence ID. LoadAll is a coroutine and has to run to its end
 * before Find or NarratorAudio can give what it loads. A sentence without loaded assets yields an
 * empty result, not an error, so callers can ask about any sentence.
 */
#include "activities/languagecheck/LanguageCheckAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/flow/Future.h"

#include <algorithm>

namespace Client::Activities::DigitalActivities::LanguageCheck {

using namespace GameWorld::Learning::Assets;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;
namespace Curriculum = Client::Classroom::Curriculum;

namespace {
// Keeps first-seen order and skips empty references: a question Q with answers A, B, A gives Q, A,
// B. The search is linear, so the cost grows with the square of the number of sentences.
void AddOnce(std::vector<Engine::Ref<CurriculumSimpleStructure>>& list,
             const Engine::Ref<CurriculumSimpleStructure>& item) {
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}
} // namespace

Tech::Flow::Routine LanguageCheckAssetLoader::LoadAll() {
    std::vector<Engine::Ref<CurriculumSimpleStructure>> sentences;
    if (TypedData)
        for (const auto& page : TypedData->Pages) {
            if (auto single = Engine::Cast<Curriculum::CurriculumSingleQuestionPage>(page)) {
                AddOnce(sentences, single->Question);
                for (const auto& answer : single->Answers)
                    AddOnce(sentences, answer);
            } else if (auto dynamic = Engine::Cast<Curriculum::CurriculumDynamicQuestionPage>(page)) {
                for (const auto& pair : dynamic->QuestionAnswers)
                    if (pair) {
                        AddOnce(sentences, pair->Question);
                        AddOnce(sentences, pair->Answer);
                    }
            } else if (auto only = Engine::Cast<Curriculum::CurriculumStructureOnlyPage>(page)) {
                for (const auto& structure : only->Structures)
                    AddOnce(sentences, structure);
            }
        }
    auto loader = Engine::New<SimpleStructureLoader>(
        &LoadScope(), std::vector<CurriculumSpeaker>{CurriculumSpeaker::Narrator});
    auto loaded = loader->LoadAssets(sentences);
    // The routine waits here for the load. If it ends without a value nothing is indexed, and
    // later lookups of these sentences find nothing new.
    co_yield loaded;
    if (loaded->Available())
        IndexAssets(loaded->Value());
}

Engine::Ref<SimpleStructureAssets>
LanguageCheckAssetLoader::Find(const CurriculumSimpleStructure* structure) const {
    if (!structure || !AssetContainer->Contains(structure->ID))
        return {};
    return AssetContainer->Get<SimpleStructureAssets>(structure->ID);
}

SpokenAudio LanguageCheckAssetLoader::NarratorAudio(const CurriculumSimpleStructure* structure) const {
    auto assets = Find(structure);
    if (!assets || !assets->HasSpeaker(CurriculumSpeaker::Narrator))
        return {};
    return assets->Get(CurriculumSpeaker::Narrator);
}

} // namespace Client::Activities::DigitalActivities::LanguageCheck
