#include "world/actors/ActorComponents.h"

#include "world/actors/Blink.h"
#include "world/actors/StudentOutfitSpecifier.h"

#include "AnimationTables.h"

#include "engine/scene/Layers.h"

namespace Client::Physicals {

void RegisterActorComponents() {
    Blink::Register();
    StudentOutfitSpecifier::Register();
    // The characters' templates carry the sound tables of their clips' events.
    FMOD::RegisterAnimationTables();
    Engine::Layers::Define(8, "INTERACT");
    Engine::Layers::Define(10, "GROUND");
    Engine::Layers::Define(11, "NPC");
    Engine::Layers::Define(12, "Player");
}

} // namespace Client::Physicals
