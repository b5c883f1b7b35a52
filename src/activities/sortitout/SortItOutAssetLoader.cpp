/*
 * Flattens the groups into one word list, loads the assets of those words and hands the result
 * over through the given future. Get can then look up a single word by its element id.
 */
#include "activities/sortitout/SortItOutAssetLoader.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/general/Assert.h"

namespace Client::Activities::DigitalActivities::SortItOut {

Engine::Ref<GameWorld::Learning::Assets::WordAssets>
SortItOutAssetLoader::Get(const WordElement& word) const {
    if (!word)
        return nullptr;
    // The id is the key, so the same word in two groups looks up the same entry.
    const auto& id = word.Element()->ElementID();
    // Contains is asked first, so a word that was not loaded gives null.
    return AssetContainer->Contains(id) ? AssetContainer->Get<GameWorld::Learning::Assets::WordAssets>(id)
                                        : nullptr;
}

void SortItOutAssetLoader::MakeAsserts(const Engine::Ref<SortItOutActivityData>& activityData) const {
    Tech::General::Assert::NotNull(activityData.Get(), "ActivityData was null");
    Tech::General::Assert::True(!activityData->Shelves.empty(),
                                "Ensure that ActivityData.Shelves is populated");
}

// Checks the groups before flattening them, then leaves the loading to the word-list overload.
Tech::Flow::Routine SortItOutAssetLoader::LoadInternal(Engine::Ref<SortItOutActivityData> activityData,
                                                       Engine::Ref<ListFuture> future) {
    MakeAsserts(activityData);
    co_yield LoadInternal(activityData->AllWords(), future);
}

Tech::Flow::Routine SortItOutAssetLoader::LoadInternal(std::vector<Element> words,
                                                       Engine::Ref<ListFuture> future) {
    MakeAsserts(TypedData);
    std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>> targets;
    for (const auto& word : words)
        if (word)
            targets.emplace_back(&word.Target());
    auto loaded = Engine::New<GameWorld::Learning::Assets::WordLoader>(&LoadScope())->LoadAssets(targets);
    // The value is read only after this wait, and the future is set last.
    co_yield loaded;
    future->SetValue(loaded->Value());
}

} // namespace Client::Activities::DigitalActivities::SortItOut
