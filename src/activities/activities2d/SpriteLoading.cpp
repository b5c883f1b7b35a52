#include "activities/activities2d/SpriteLoading.h"

#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"

namespace Client::Activities::Activities2D {

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
LoadSpriteAsync(const Tech::Vexel::Assets::AssetKey& key, Tech::Vexel::Scope& scope, float pixelsPerUnit) {
    using Tech::Vexel::Assets::Asset;
    auto future = scope.NewFuture<Engine::Ref<Engine::Sprite>>();
    auto image = Asset::LoadAsync<Engine::ImageAsset>(key, &scope);
    image->Deleted.Add([image, key, pixelsPerUnit,
                        result = Engine::Weak<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>(future.Get())](
                           Tech::Flow::Transient&) {
        auto* waiting = result.Get();
        if (!waiting || waiting->IsDeleted())
            return;
        Engine::Ref<Engine::Sprite> sprite;
        if (image->Available()) {
            auto address =
                key.IsEnum() ? Asset::GetMapping<Engine::ImageAsset>(key.Enum(), true) : key.ToString();
            sprite = Engine::RenderAssets::LoadSprite(address, pixelsPerUnit);
        }
        if (sprite)
            waiting->SetValue(sprite);
        else
            waiting->Delete();
    });
    return future;
}

} // namespace Client::Activities::Activities2D
