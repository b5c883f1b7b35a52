/*
 * Declares a loader with two overloads of one coroutine, one starting from the curriculum's game
 * object and one from the activity data that wraps it, each handed a LoadedFuture.
 */
#pragma once

#include "activities/ActivityAssetLoader.h"

#include "learning/assets/WhoIsItData.h"

#include "curriculum/objects/DataSourceObjects.h"

namespace Client::Activities::Activities2D::WhoIsIt {

// Only named here, as a template argument and inside Engine::Ref, so code that reads its members
// needs the full definition.
class WhoIsItActivityData;

/// Loads the game's clues and characters through the curriculum's asset map.
class WhoIsItAssetLoader
    : public ActivityDatasourceAssetLoader<WhoIsItActivityData,
                                           Orvane::Curriculum::Data::Objects::CurriculumWhoIsIt,
                                           GameWorld::Learning::Assets::WhoIsItAssets> {
protected:
    Tech::Flow::Routine LoadInternal(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWhoIsIt> game,
                                     Engine::Ref<LoadedFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<WhoIsItActivityData> activityData,
                                     Engine::Ref<LoadedFuture> future) override;
};

} // namespace Client::Activities::Activities2D::WhoIsIt
