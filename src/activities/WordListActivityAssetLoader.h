#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/WordListActivityData.h"

#include "learning/assets/MappingInstances.h"

namespace Client::Activities {

using GameWorld::Learning::Assets::WordAssets;

/// Loads the picture and the spoken word of every word a game is played with, through the
/// curriculum's asset map, and indexes them by the word's document.
class WordListActivityAssetLoader
    : public ElementActivityAssetLoader<WordListActivityData,
                                        Orvane::Curriculum::Data::Objects::CurriculumWord, WordAssets> {
public:
    /// The word's assets once loaded; none for a word the game was not given.
    Engine::Ref<WordAssets> Get(const std::string& documentId) const {
        DocumentID id(documentId);
        return AssetContainer->Contains(id) ? AssetContainer->Get<WordAssets>(id) : nullptr;
    }

protected:
    Tech::Flow::Routine LoadInternal(std::vector<Element> words, Engine::Ref<ListFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<WordListActivityData> activityData,
                                     Engine::Ref<ListFuture> future) override;
};

} // namespace Client::Activities
