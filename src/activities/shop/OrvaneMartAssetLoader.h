#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/shop/OrvaneMartActivityData.h"

#include "learning/assets/MappingInstances.h"

#include "framework/flow/Routine.h"

namespace Client::Activities::OrvaneMart {

/// Fills the shift's asset container with the picture and spoken word of every item word and
/// the picture and the child's recording of every challenge's sentence, each once.
class OrvaneMartAssetLoader : public TypedActivityAssetLoader<OrvaneMartActivityData> {
public:
    /// Ends once every item and sentence has arrived. Data missing, without challenges or
    /// with none at all fails with an error naming which.
    Tech::Flow::Routine Load();

    /// None for a word or sentence the shift was not given.
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> Word(const DocumentID& id) const;
    Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> Sentence(const DocumentID& id) const;

    /// Throws the error a loader of this data gives, or does nothing for data it can load.
    static void Check(const OrvaneMartActivityData* data);
};

} // namespace Client::Activities::OrvaneMart
