/*
 * Loads what a shift shows and speaks, and hands it out by document id. `Load` checks the data,
 * gathers the distinct words and sentences of the challenges, loads both sets and indexes the
 * results in the shared asset container. `Word` and `Sentence` read that container, so they find
 * this loader's assets once `Load` has finished.
 */
#include "activities/shop/OrvaneMartAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/flow/Future.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

using namespace GameWorld::Learning::Assets;
using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;
using Orvane::Curriculum::Data::Objects::CurriculumWord;

namespace {
template <class T>
void AddOnce(std::vector<Engine::Ref<T>>& list, const Engine::Ref<T>& item) {
    // Drops null references as well as repeats, and keeps the order of first appearance. A word
    // used by three challenges is thus requested once. The search is linear, which suits the short
    // lists of a shift.
    if (item && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}
} // namespace

void OrvaneMartAssetLoader::Check(const OrvaneMartActivityData* data) {
    if (!data)
        throw Engine::InvalidOperationError("ActivityData was null");
    // A missing list and an empty one are told apart, so that the error names the actual cause.
    // The null test above has to come first, as both checks read through the pointer.
    if (!data->HasChallenges)
        throw Engine::InvalidOperationError("Challenges was null in ActivityData");
    if (data->Challenges.empty())
        throw Engine::InvalidOperationError("Ensure that ActivityData.Challenges is populated");
}

Tech::Flow::Routine OrvaneMartAssetLoader::Load() {
    // Must run before the loop below, which dereferences the data.
    Check(TypedData.Get());
    std::vector<Engine::Ref<CurriculumWord>> words;
    std::vector<Engine::Ref<CurriculumSimpleStructure>> sentences;
    for (const auto& challenge : TypedData->Challenges) {
        // A null entry is passed over, so one gap in the list does not stop the rest from loading.
        if (!challenge)
            continue;
        for (const auto& item : challenge->Items)
            AddOnce(words, item);
        // The customer's request is shown and spoken from the sentence's own assets, in the
        // child's voice.
        AddOnce(sentences, challenge->Challenge);
    }
    auto wordLoader = Engine::New<WordLoader>(&LoadScope());
    auto sentenceLoader = Engine::New<SimpleStructureLoader>(
        &LoadScope(), std::vector<CurriculumSpeaker>{CurriculumSpeaker::Student});
    // Both loads are requested before either is waited for, so the sentences need not wait until
    // the words are done.
    auto loadedWords = wordLoader->LoadAssets(words);
    auto loadedSentences = sentenceLoader->LoadAssets(sentences);
    co_yield loadedWords;
    co_yield loadedSentences;
    // The values are read after both waits, when the futures have been filled.
    IndexAssets(loadedWords->Value());
    IndexAssets(loadedSentences->Value());
}

// An unknown id gives an empty reference here instead of reaching `Get`, so callers must test the
// result.
Engine::Ref<WordAssets> OrvaneMartAssetLoader::Word(const DocumentID& id) const {
    return AssetContainer->Contains(id) ? AssetContainer->Get<WordAssets>(id) : Engine::Ref<WordAssets>();
}

Engine::Ref<SimpleStructureAssets> OrvaneMartAssetLoader::Sentence(const DocumentID& id) const {
    return AssetContainer->Contains(id) ? AssetContainer->Get<SimpleStructureAssets>(id)
                                        : Engine::Ref<SimpleStructureAssets>();
}

} // namespace Client::Activities::OrvaneMart
