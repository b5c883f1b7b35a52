/*
 * Attaches an instantiated prop to a bone of the current player's avatar. The key given at
 * construction selects the template, and PostInstantiate then finds the bone by its path and puts
 * the prop's transform below it. A prop wrapped around an existing scene object has no key and
 * keeps the default bone.
 */
#include "world/interactives/NewInteractiveProp.h"

#include "world/player/Player.h"

#include "framework/general/Log.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::InteractiveWorld {

NewInteractiveProp::NewInteractiveProp(std::string mouldKey, std::string bone, Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)), _bone(std::move(bone)) {}

NewInteractiveProp::NewInteractiveProp(std::string mouldKey, Tech::Vexel::Scope& scope)
    : NewInteractiveProp(std::move(mouldKey), DefaultBone, scope) {}

NewInteractiveProp::NewInteractiveProp(Engine::SceneObject& sceneNode, Tech::Vexel::Scope& scope,
                                       bool preserveSceneNode)
    : CloneableWrapper(sceneNode, scope, preserveSceneNode) {}

std::optional<Tech::Vexel::Assets::AssetKey> NewInteractiveProp::MouldKey() const {
    // An empty key, as the scene-object constructor leaves it, is reported as no template at all.
    if (_mouldKey.empty())
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(_mouldKey);
}

void NewInteractiveProp::PostInstantiate() {
    Physical::PostInstantiate();
    auto* player = Physicals::Player::Current();
    if (!player || !player->HasSceneNode())
        return;
    // The avatar's rig group sits below its model object; the bone path starts there.
    auto* rig = player->SceneNode().GetTransform().Find("kid_anim_default/RIG_GROUP");
    // A missing rig and a missing bone both give null, so the one check below covers both.
    auto* bone = rig ? rig->Find(_bone) : nullptr;
    if (!bone) {
        Tech::General::Log::Warning("#InteractiveWorld#[InteractiveWorld] The avatar has no bone " + _bone);
        return;
    }
    // Placed as the template places it, relative to the hand.
    GetTransform().SetParent(bone, false);
}

} // namespace Client::InteractiveWorld
