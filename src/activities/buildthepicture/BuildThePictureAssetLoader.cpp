#include "activities/buildthepicture/BuildThePictureAssetLoader.h"

#include "activities/activities2d/SpriteLoading.h"

#include "assets/Activities.h"
#include "learning/assets/CurriculumAssetLoaders.h"

#include "framework/general/Rand.h"

#include "engine/core/Errors.h"
#include "engine/render/Sprite.h"

#include <array>

namespace Client::Activities::Activities2D::BuildThePicture {

using Tech::Flow::Routine;

Routine
BuildThePictureAssetLoader::LoadBackground(std::function<void(Engine::Ref<Engine::Sprite>)> onLoaded) {
    using Backgrounds = Client::Assets::Activities::DigitalActivities::Common::BGs1;
    static constexpr std::array Choices{Backgrounds::BgBlue3, Backgrounds::BgGreen2, Backgrounds::BgOrange,
                                        Backgrounds::BgPurple};
    const auto pick = Choices[size_t(Tech::General::Rand::NextInt(int(Choices.size())))];
    auto sprite = Activities2D::LoadSpriteAsync(Tech::Vexel::Assets::AssetKey(pick), LoadScope());
    co_yield sprite;
    if (sprite->Available() && onLoaded)
        onLoaded(sprite->Value());
}

Routine BuildThePictureAssetLoader::LoadInternal(Engine::Ref<BuildThePictureActivityData> activityData,
                                                 Engine::Ref<LoadedFuture> future) {
    if (!activityData)
        throw Engine::InvalidOperationError("A build-the-picture game is played from a lesson's scene");
    co_yield LoadInternal(activityData->BuildThePictureData, future);
}

Routine BuildThePictureAssetLoader::LoadInternal(Engine::Ref<BuildThePictureActivityData::Source> picture,
                                                 Engine::Ref<LoadedFuture> future) {
    auto loader = Engine::New<GameWorld::Learning::Assets::BuildThePictureLoader>(&LoadScope());
    auto load = loader->LoadAssets(picture);
    co_yield load;
    if (!load->Available() || !load->Value() || !load->Value()->Mould)
        throw Engine::InvalidOperationError("The build-the-picture scene " + picture->ToString() +
                                            " names no picture template");
    future->SetValue(load->Value());
}

} // namespace Client::Activities::Activities2D::BuildThePicture
