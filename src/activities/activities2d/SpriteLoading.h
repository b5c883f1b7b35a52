#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Future.h"

#include "engine/render/Texture.h"

namespace Engine {
class Sprite;
}
namespace GameWorld::Learning::Assets {
class WordAssets;
}
namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Activities2D {

/// A picture of the asset tables as a sprite sampled with `wrap`, read on a worker into the
/// scope; the future ends without a value when the picture cannot be read.
Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
LoadSpriteAsync(const Tech::Vexel::Assets::AssetKey& key, Tech::Vexel::Scope& scope,
                float pixelsPerUnit = 100, Engine::WrapMode wrap = Engine::WrapMode::Clamp);

/// The sprite of a word's picture, as large as a 256-pixel picture whatever the file's size;
/// none without assets or picture.
Engine::Ref<Engine::Sprite> PictureSprite(const Engine::Ref<GameWorld::Learning::Assets::WordAssets>& assets);
/// The same picture with its longer side `largestSide` world units long, for a sprite renderer
/// that draws it in a frame of that size.
Engine::Ref<Engine::Sprite> PictureSprite(const Engine::Ref<GameWorld::Learning::Assets::WordAssets>& assets,
                                          float largestSide);

} // namespace Client::Activities::Activities2D
