/*
 * Makes sprites in two ways: from an asset key, read in the background and delivered through a
 * future, or at once from a word's loaded texture. Both sizes of `PictureSprite` go through the
 * second overload, which sets the pixels per unit so that the longer side gets a chosen length.
 */
#include "activities/activities2d/SpriteLoading.h"

#include "learning/assets/MappingInstances.h"

#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

#include <algorithm>

namespace Client::Activities::Activities2D {

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
LoadSpriteAsync(const Tech::Vexel::Assets::AssetKey& key, Tech::Vexel::Scope& scope, float pixelsPerUnit,
                Engine::WrapMode wrap) {
    using Tech::Vexel::Assets::Asset;
    auto future = scope.NewFuture<Engine::Ref<Engine::Sprite>>();
    // Decoded on a worker and read once: the texture made from it as it arrives keeps what
    // drawing needs, so neither the scope nor the store keeps the decoded pixels beside it.
    auto image = Asset::ReadOnceAsync<Engine::ImageAsset>(key);
    // The scope's future is held weakly: if it is gone or deleted when the read ends, there is
    // nobody to answer and no sprite is made.
    image->Deleted.Add([image, key, pixelsPerUnit, wrap,
                        result = Engine::Weak<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>(future.Get())](
                           Tech::Flow::Transient&) {
        auto* waiting = result.Get();
        if (!waiting || waiting->IsDeleted())
            return;
        Engine::Ref<Engine::Sprite> sprite;
        if (image->Available()) {
            auto address =
                key.IsEnum() ? Asset::GetMapping<Engine::ImageAsset>(key.Enum(), true) : key.ToString();
            sprite = Engine::RenderAssets::LoadSprite(address, pixelsPerUnit, wrap);
        }
        // A picture that gave no sprite deletes the future, so the waiter is released without a
        // value instead of waiting on.
        if (sprite)
            waiting->SetValue(sprite);
        else
            waiting->Delete();
    });
    return future;
}

Engine::Ref<Engine::Sprite>
PictureSprite(const Engine::Ref<GameWorld::Learning::Assets::WordAssets>& assets) {
    // 256 pixels at 100 pixels per unit are 2.56 units.
    return PictureSprite(assets, 2.56f);
}

Engine::Ref<Engine::Sprite> PictureSprite(const Engine::Ref<GameWorld::Learning::Assets::WordAssets>& assets,
                                          float largestSide) {
    if (!assets)
        return {};
    if (assets->Texture && largestSide > 0) {
        const float largest =
            static_cast<float>(std::max(assets->Texture->Width(), assets->Texture->Height()));
        // A 1024 by 512 texture with `largestSide` 2.56 gets 400 pixels per unit, so it stands
        // 2.56 by 1.28 units. The floor of 1 means a texture with fewer pixels than `largestSide`
        // stays shorter than asked.
        return Engine::Sprite::Create(assets->Texture, std::max(1.0f, largest / largestSide));
    }
    return assets->Picture;
}

} // namespace Client::Activities::Activities2D
