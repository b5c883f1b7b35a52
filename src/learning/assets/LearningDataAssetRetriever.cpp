/*
 * Finds one asset through another by matching enum member names: a topic's name selects a tag
 * icon, and a picture's name selects a narrator line. The enums must therefore keep their names in
 * step, since a mismatch shows only at run time.
 */
#include "learning/assets/LearningDataAssetRetriever.h"

#include "assets/Activities.h"
#include "assets/Common.h"

#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/core/Errors.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Texture2D.h"

namespace GameWorld::Learning::Assets {

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Texture>>>
LearningDataAssetRetriever::GetUnitTagImage(WrenfoldTopic topic, Tech::Vexel::Scope& scope) {
    using Icons = Client::Assets::Common::UnitTagIcons;
    const std::string name = Engine::EnumName(topic);
    auto value = Engine::EnumType::Of<Icons>().ValueOf(name, true);
    if (!value)
        throw Engine::InvalidArgumentError("Requested value '" + name + "' was not found.");
    using Tech::Vexel::Assets::Asset;
    const Engine::EnumKey key(static_cast<Icons>(*value));
    // The picture is decoded on a worker and read once: its texture is made from it as it
    // arrives, and nothing keeps the decoded pixels beside the texture.
    auto texture = Engine::New<Tech::Flow::Future<Engine::Ref<Engine::Texture>>>("unit tag image");
    texture->DependsOn(&scope);
    auto image = Asset::ReadOnceAsync<Engine::ImageAsset>(Tech::Vexel::Assets::AssetKey(key));
    // The handler also runs when the load has failed, hence the test of Available below. Its
    // captures hold references to both futures, so they last until it runs.
    image->Deleted.Add([image, texture, key](Tech::Flow::Transient&) {
        // The requested future may have ended while the picture was loading; returning first
        // avoids making a texture that nobody can receive.
        if (texture->IsDeleted())
            return;
        if (!image->Available()) {
            // Ending the future without a value lets those waiting on it finish after a failed
            // load.
            texture->Delete();
            return;
        }
        auto made = Engine::RenderAssets::LoadTexture(Asset::GetMapping<Engine::ImageAsset>(key, true));
        texture->SetValue(Engine::Ref<Engine::Texture>(made.Get()));
    });
    return texture;
}

Engine::EnumKey LearningDataAssetRetriever::PictureToSound(const Engine::EnumKey& picture) {
    using Pictures = Client::Assets::Activities::Common::Content::Pictures;
    using Narrator = Client::Assets::Activities::VoiceOver::Narrator;
    // Taken before the kind is tested because both the conversion and the error message use it.
    const std::string name = picture.ToString();
    if (picture.Is<Pictures>())
        return Engine::EnumKey(Convert<Narrator>(name));
    Tech::General::Log::Error("Tried to find a non-existant asset: Voice." + name);
    return {};
}

} // namespace GameWorld::Learning::Assets
