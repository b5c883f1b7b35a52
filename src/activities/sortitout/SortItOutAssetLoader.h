#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/sortitout/SortItOutActivityData.h"

#include "learning/assets/MappingInstances.h"

namespace Client::Activities::DigitalActivities::SortItOut {

/// Loads the picture and spoken word of every word of every group, indexed by the word's
/// document.
class SortItOutAssetLoader
    : public ElementActivityAssetLoader<SortItOutActivityData,
                                        Orvane::Curriculum::Data::Objects::CurriculumWord,
                                        GameWorld::Learning::Assets::WordAssets> {
public:
    /// The word's assets once loaded; none for a word the run was not given.
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> Get(const WordElement& word) const;

protected:
    Tech::Flow::Routine LoadInternal(std::vector<Element> words, Engine::Ref<ListFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<SortItOutActivityData> activityData,
                                     Engine::Ref<ListFuture> future) override;

private:
    void MakeAsserts(const Engine::Ref<SortItOutActivityData>& activityData) const;
};

} // namespace Client::Activities::DigitalActivities::SortItOut
