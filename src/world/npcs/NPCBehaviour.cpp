/*
 * Pairs the characters of an area with what they do there. Populate asks each NPC's configuration
 * for a behaviour and keeps the results; Start and Stop then run through that list, and TryGet
 * searches it. Populate must therefore come first, or the others find an empty list.
 */
#include "world/npcs/NPCBehaviour.h"

#include "world/npcs/NPC.h"
#include "world/npcs/NPCConfiguration.h"

#include "world/actors/Actor.h"
#include "world/areas/Area.h"

#include "engine/core/Enum.h"
#include "engine/core/Errors.h"

namespace Client::Physicals {

NPCBehaviour::NPCBehaviour(Areas::Area& areaScope, NPC& npc)
    : ActorBehaviour(areaScope, *npc.Actor), Npc(&npc) {}

void NPCBehaviour::OnConstructed() {
    ActorBehaviour::OnConstructed();
    // Checked once the most derived class can say whom it is written for.
    auto* npc = Npc.Get();
    if (npc && npc->ActorName() != ActorName())
        throw Engine::Error("Invalid NPC received. actual: " + Engine::EnumName(npc->ActorName()) +
                            ", expected: " + Engine::EnumName(ActorName()));
}

NPCBehaviourOrganizer::NPCBehaviourOrganizer(Areas::Area& areaScope)
    : ActorBehaviourOrganizer(areaScope, "NPCBehaviourOrganizer") {
    DependsOn(&areaScope);
}

void NPCBehaviourOrganizer::Populate(const std::vector<Engine::Ref<NPC>>& npcs) {
    auto area = _areaScope.Lock();
    if (!area)
        return;
    // A configuration may give no behaviour, and that NPC is passed over. New entries go after
    // those already held.
    for (auto& npc : npcs)
        if (auto behaviour = npc->Config->CreateNPCBehavior(*area, *npc))
            _behaviours.push_back(behaviour);
}

void NPCBehaviourOrganizer::Start() {
    // The copy holds its own references, so the loop stays valid if a behaviour's start changes
    // the list.
    auto behaviours = _behaviours;
    for (auto& behaviour : behaviours)
        behaviour->Start();
}

void NPCBehaviourOrganizer::Stop() {
    auto behaviours = _behaviours;
    for (auto& behaviour : behaviours)
        behaviour->Stop();
}

bool NPCBehaviourOrganizer::TryGet(const NPC& npc, NPCBehaviour*& behaviour) const {
    // Compares object identity, not the character's name.
    for (auto& candidate : _behaviours)
        if (candidate->Npc.Get() == &npc) {
            behaviour = candidate.Get();
            return true;
        }
    behaviour = nullptr;
    return false;
}

} // namespace Client::Physicals
