/*
 * Turns a game's words into loaded assets in two stages: the overload for activity data unpacks
 * the words and waits for the overload for elements, which passes their curriculum words to one
 * loader and puts the result into the caller's future.
 */
#include "activities/WordListActivityAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

namespace Client::Activities {

Tech::Flow::Routine WordListActivityAssetLoader::LoadInternal(Engine::Ref<WordListActivityData> activityData,
                                                              Engine::Ref<ListFuture> future) {
    if (!activityData)
        throw Engine::NullReferenceError("A word game's loader was given no words");
    co_yield LoadInternal(activityData->Words(), future);
}

// The words are taken by value so that the coroutine owns its list while it is suspended.
Tech::Flow::Routine WordListActivityAssetLoader::LoadInternal(std::vector<Element> words,
                                                              Engine::Ref<ListFuture> future) {
    std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>> targets;
    targets.reserve(words.size());
    for (const auto& word : words)
        targets.emplace_back(&word.Target());
    auto loader = Engine::New<GameWorld::Learning::Assets::WordLoader>(&LoadScope());
    auto loaded = loader->LoadAssets(targets);
    co_yield loaded;
    future->SetValue(loaded->Value());
}

} // namespace Client::Activities
