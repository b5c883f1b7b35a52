/*
 * Ties one character's configuration, actor and dialogue camera together. The configuration makes
 * the actor and names the hotspot, whose two optional positions say where the child stands to talk
 * and where the actor rests. Construction runs in two steps, the camera coming last.
 */
#include "world/npcs/NPC.h"

#include "world/npcs/NPCConfiguration.h"
#include "world/npcs/NPCDialogueCamera.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"

#include "engine/core/Enum.h"

namespace Client::Physicals {

NPC::NPC(Tech::Vexel::Scope& scope, Engine::Ref<NPCConfiguration> config)
    : Config(std::move(config)), _scope(&scope) {
    Actor = Config->CreateActor(scope);
    if (auto hotspot = Config->Location()) {
        if (hotspot->PlayerPosition)
            Actor->CustomInteractionPointTransform = hotspot->PlayerPosition->Transform;
        if (hotspot->NpcPosition)
            Actor->SetDefaultTransform(hotspot->NpcPosition->Transform);
    }
}

void NPC::OnConstructed() {
    Object::OnConstructed();
    // The camera is given this NPC, so it waits until the constructor has set the actor and
    // configuration.
    DialogueCamera = Engine::New<NPCDialogueCamera>(*this);
}

Stories::ActorNames NPC::ActorName() const { return Config->ActorName(); }

Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot> NPC::Location() const { return Config->Location(); }

void NPC::Hide() { Actor->SetActive(false); }

void NPC::AddProp(Tech::Vexel::Physical& prop) { prop.SetParentAndReset(Actor->PropBone().Owner()); }

std::string NPC::ToString() const { return Engine::EnumName(ActorName()); }

} // namespace Client::Physicals
