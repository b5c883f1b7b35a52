#pragma once

#include "world/actors/Actor.h"
#include "world/data/ActorNames.h"
#include "world/npcs/NameTags.h"

#include "engine/render/Sprite.h"

#include <string>
#include <utility>

namespace Engine {
class Sprite;
class Texture;
} // namespace Engine

namespace Client::Physicals {

class NPCNameTag;

/// A talking animal of the world (and the robot): an actor with a floating name tag that
/// shows its first name and icon, and a loudness that falls off with the child's distance.
class AnimalActor : public Actor {
public:
    static constexpr float CrossfadeDuration = 0.2f;

    AnimalActor(Tech::Vexel::Scope& scope, Stories::ActorNames actorName,
                Tech::Vexel::Assets::AssetKey mouldKey);

    Stories::ActorNames AnimalName() const noexcept { return _animalName; }
    virtual std::string RealName() const = 0;
    virtual bool UseNameTag() const { return true; }
    /// World units beyond which the character is not heard.
    virtual float SoundRange() const { return 5.0f; }
    /// The props for an animation; no animal defines any.
    virtual std::pair<Engine::Ref<Tech::Vexel::Physical>, Engine::Ref<Tech::Vexel::Physical>>
    CreateProps(const Animation& animation);
    virtual void SetTexture(const Engine::Ref<Engine::Texture>&) {}

    /// Loads a texture into the actor's scope and hands it to SetTexture.
    Tech::Flow::Routine LoadAndSetTexture(Tech::Vexel::Assets::AssetKey textureAssetKey);
    float GetDistanceFromPlayer() const;
    /// 1 at the child's place, falling linearly to 0 at SoundRange and beyond.
    float GetSoundVolumeByDistanceFromPlayer() const;
    NPCNameTag* NameTag() const { return _npcNameTag.Get(); }
    Engine::Sprite* Icon() const { return ActorDialogueIcon.Get(); }

protected:
    void OnConstructed() override;
    void PostInstantiate() override;

private:
    Stories::ActorNames _animalName;
    Engine::Ref<NPCNameTag> _npcNameTag;
};

} // namespace Client::Physicals
