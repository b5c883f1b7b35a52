/*
 * Loads what the picture game needs before play: a random background, and the scene's assets with
 * its picture template. The game data is first reduced to its scene, and the future is filled only
 * once a template is known to exist.
 */
#include "activities/buildthepicture/BuildThePictureAssetLoader.h"

#include "activities/digital/EmptyScene.h"

#include "assets/Activities.h"
#include "learning/assets/CurriculumAssetLoaders.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"

namespace Client::Activities::Activities2D::BuildThePicture {

using Tech::Flow::Routine;

Routine
BuildThePictureAssetLoader::LoadBackground(std::function<void(Engine::Ref<Engine::Sprite>)> onLoaded) {
    auto sprite = Client::Activities::DigitalActivities::Common::Scenes::LoadRandomBackground(LoadScope());
    co_yield sprite;
    // A background that did not load is passed over without an error, and the callback is then not
    // called, so the image stays as it was.
    if (sprite->Available() && onLoaded)
        onLoaded(sprite->Value());
}

Routine BuildThePictureAssetLoader::LoadInternal(Engine::Ref<BuildThePictureActivityData> activityData,
                                                 Engine::Ref<LoadedFuture> future) {
    if (!activityData)
        throw Engine::InvalidOperationError("A build-the-picture game is played from a lesson's scene");
    // Hands the same future on, so the overload below is the one that fills it.
    co_yield LoadInternal(activityData->BuildThePictureData, future);
}

Routine BuildThePictureAssetLoader::LoadInternal(Engine::Ref<BuildThePictureActivityData::Source> picture,
                                                 Engine::Ref<LoadedFuture> future) {
    auto loader = Engine::New<GameWorld::Learning::Assets::BuildThePictureLoader>(&LoadScope());
    auto load = loader->LoadAssets(picture);
    co_yield load;
    // A failed load, an empty result and a result without a template all end in the same error.
    if (!load->Available() || !load->Value() || !load->Value()->Mould)
        throw Engine::InvalidOperationError("The build-the-picture scene " + picture->ToString() +
                                            " names no picture template");
    future->SetValue(load->Value());
}

} // namespace Client::Activities::Activities2D::BuildThePicture
