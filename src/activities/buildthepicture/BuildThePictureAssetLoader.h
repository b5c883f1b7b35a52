#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/buildthepicture/BuildThePictureActivityData.h"

#include "learning/assets/MappingInstances.h"

#include <functional>

namespace Engine {
class Sprite;
}

namespace Client::Activities::Activities2D::BuildThePicture {

/// Finds the scene's picture template through the curriculum's asset map, and loads one of
/// the card backgrounds for behind it.
class BuildThePictureAssetLoader
    : public ActivityDatasourceAssetLoader<BuildThePictureActivityData, BuildThePictureActivityData::Source,
                                           GameWorld::Learning::Assets::BuildThePictureAssets> {
public:
    /// One of the four card backgrounds at random, into the loader's scope; `onLoaded` is not
    /// called when it cannot be loaded.
    Tech::Flow::Routine LoadBackground(std::function<void(Engine::Ref<Engine::Sprite>)> onLoaded);

protected:
    Tech::Flow::Routine LoadInternal(Engine::Ref<BuildThePictureActivityData::Source> picture,
                                     Engine::Ref<LoadedFuture> future) override;
    Tech::Flow::Routine LoadInternal(Engine::Ref<BuildThePictureActivityData> activityData,
                                     Engine::Ref<LoadedFuture> future) override;
};

} // namespace Client::Activities::Activities2D::BuildThePicture
