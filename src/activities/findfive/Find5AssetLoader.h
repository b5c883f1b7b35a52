/*
 * Declares the two overloads of one load step. The one taking the activity data checks it, unwraps
 * its scene and passes that on with the same future; the one taking the scene does the lookup and
 * fills the future.
 */
#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/findfive/Find5ActivityData.h"

#include "learning/assets/MappingInstances.h"

namespace Client::Activities::Activities2D::Find5 {

/// Finds the scene's two picture templates through the curriculum's asset map.
class Find5AssetLoader : public ActivityDatasourceAssetLoader<Find5ActivityData, Find5ActivityData::Source,
                                                              GameWorld::Learning::Assets::Find5Assets> {
protected:
    Tech::Flow::Routine LoadInternal(Engine::Ref<Find5ActivityData::Source> scene,
                                     Engine::Ref<LoadedFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<Find5ActivityData> activityData,
                                     Engine::Ref<LoadedFuture> future) override;
};

} // namespace Client::Activities::Activities2D::Find5
