#pragma once

#include "world/actors/Effect.h"

#include <optional>

namespace Engine {
class Transform;
}

namespace Client::Activities {

/// A particle effect that sits on a character's bone (the stars over a knocked-down head) and
/// moves with it. It keeps running until it is deleted; deleting it takes the particles away.
/// The effect's template must be registered with `Physicals::Effect::Initialize` in the scope.
class HeadEffect {
public:
    static Engine::Ref<Physicals::Effect> Spawn(Tech::Vexel::Scope& scope, Engine::Transform& at,
                                                const Tech::Vexel::Assets::AssetKey& key,
                                                std::optional<float> scale = {});
};

} // namespace Client::Activities
