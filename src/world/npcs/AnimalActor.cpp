/*
 * Gives an animal its name tag, its texture loading and a loudness by distance. The tag is made in
 * OnConstructed but attached in PostInstantiate, and only if it has loaded by then.
 */
#include "world/npcs/AnimalActor.h"

#include "world/npcs/NameTags.h"

#include "world/actors/ActorController.h"

#include "assets/World.h"
#include "framework/assets/Asset.h"
#include "framework/flow/Flow.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Enum.h"
#include "engine/core/Errors.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneObject.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Client::Physicals {

using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;

AnimalActor::AnimalActor(Tech::Vexel::Scope& scope, Stories::ActorNames actorName, AssetKey mouldKey)
    : Actor(scope, Engine::EnumName(actorName), std::move(mouldKey)), _animalName(actorName) {}

void AnimalActor::OnConstructed() {
    Actor::OnConstructed();
    // The tag is made once the most derived class can say whether it wants one.
    if (UseNameTag() && !IsClone())
        _npcNameTag = Engine::New<NPCNameTag>(GetScope());
}

std::pair<Engine::Ref<Tech::Vexel::Physical>, Engine::Ref<Tech::Vexel::Physical>>
AnimalActor::CreateProps(const Animation& animation) {
    // The base has no props to give, so a caller that can go on without them must catch this, as
    // MoleWanderingAround does.
    throw Engine::InvalidOperationError("No props are defined for " + animation.Name + " of " + RealName());
}

void AnimalActor::PostInstantiate() {
    Actor::PostInstantiate();
    SceneNode().SetName("npc_" + Engine::EnumName(_animalName));
    if (!UseNameTag() || !_npcNameTag)
        return;
    // The tag is loaded with the scope; an actor made after its scope loaded waits for nothing.
    if (_npcNameTag->IsLoaded()) {
        _npcNameTag->Instantiate();
        _npcNameTag->SetParent(*this, false);
        _npcNameTag->Initialise(*this, RealName(), ActorDialogueIcon);
    }
}

Tech::Flow::Routine AnimalActor::LoadAndSetTexture(AssetKey textureAssetKey) {
    auto load = Asset::LoadAsync<Engine::Texture>(textureAssetKey, &GetScope());
    co_yield load;
    // SetTexture is called only when the load succeeded, so a failed load leaves the animal as it
    // was.
    if (load->Available())
        SetTexture(load->Value());
}

float AnimalActor::GetDistanceFromPlayer() const {
    auto* player = PlayerLocator() ? PlayerLocator()() : nullptr;
    // Without a player or a scene node the distance counts as SoundRange, which makes the volume
    // 0.
    if (!player || !player->HasSceneNode() || !HasSceneNode())
        return SoundRange();
    return glm::distance(player->Position(), Position());
}

float AnimalActor::GetSoundVolumeByDistanceFromPlayer() const {
    // SoundRange is the divisor, so an override must stay above 0. At distance 2 with a range of 5
    // the ratio is 0.4 and the volume 0.6; at 5 or more it is 0.
    float ratio = std::clamp(GetDistanceFromPlayer() / SoundRange(), 0.0f, 1.0f);
    return std::clamp(1.0f - ratio, 0.0f, 1.0f);
}

} // namespace Client::Physicals
