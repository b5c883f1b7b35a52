/*
 * Spawns an effect at a transform and hangs it under that transform's object, so that it follows
 * the object.
 */
#include "activities/common/HeadEffect.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities {

Engine::Ref<Physicals::Effect> HeadEffect::Spawn(Tech::Vexel::Scope& scope, Engine::Transform& at,
                                                 const Tech::Vexel::Assets::AssetKey& key,
                                                 std::optional<float> scale) {
    auto effect = Physicals::Effect::Spawn(scope, key, at.Position(), at.Rotation(), false);
    effect->SetParent(at.Owner(), false);
    // Zero offset and the identity rotation, written with w first, seat the effect exactly on its
    // parent.
    effect->SetLocalPosition(glm::vec3(0));
    effect->SetLocalRotation(glm::quat(1, 0, 0, 0));
    // Without a scale the effect keeps the one it has.
    if (scale)
        effect->SetLocalScale(glm::vec3(*scale));
    return effect;
}

} // namespace Client::Activities
