/*
 * Turns the activity's curriculum entry into loaded clues and characters and hands them over
 * through a future. The overload for activity data unwraps the entry, or passes null without one,
 * and waits for the other overload to do the loading.
 */
#include "activities/whoisit/WhoIsItAssetLoader.h"

#include "activities/whoisit/WhoIsItGame.h"

#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/flow/Future.h"

namespace Client::Activities::Activities2D::WhoIsIt {

using GameWorld::Learning::Assets::WhoIsItAssets;
using GameWorld::Learning::Assets::WhoIsItLoader;

Tech::Flow::Routine
WhoIsItAssetLoader::LoadInternal(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWhoIsIt> game,
                                 Engine::Ref<LoadedFuture> future) {
    if (!game) {
        // Without an entry the future still gets a value, an asset with a default document ID, so
        // its waiter is not left hanging.
        future->SetValue(Engine::New<WhoIsItAssets>(Orvane::Curriculum::Data::DocumentID()));
        co_return;
    }
    auto loader = Engine::New<WhoIsItLoader>(&LoadScope());
    auto loaded = loader->LoadAssets(game);
    co_yield loaded;
    // The future may have been deleted during the wait, so that is checked before the value is
    // set.
    if (loaded->Available() && !future->IsDeleted())
        future->SetValue(loaded->Value());
}

Tech::Flow::Routine WhoIsItAssetLoader::LoadInternal(Engine::Ref<WhoIsItActivityData> activityData,
                                                     Engine::Ref<LoadedFuture> future) {
    co_yield LoadInternal(activityData ? activityData->WhoIsItData : nullptr, future);
}

} // namespace Client::Activities::Activities2D::WhoIsIt
