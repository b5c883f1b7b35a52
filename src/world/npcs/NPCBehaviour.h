#pragma once

#include "world/data/ActorNames.h"
#include "world/npcs/ActorBehaviour.h"

namespace Client::Physicals {

class NPC;

/// A behaviour of an animal character, written for one character.
class NPCBehaviour : public ActorBehaviour {
public:
    /// Fails when the NPC is not the character the behaviour is written for.
    NPCBehaviour(Areas::Area& areaScope, NPC& npc);

    Engine::Weak<NPC> Npc;
    virtual Stories::ActorNames ActorName() const = 0;

protected:
    void OnConstructed() override;
};

/// The behaviours of the animal characters of one area.
class NPCBehaviourOrganizer : public ActorBehaviourOrganizer<NPC> {
public:
    explicit NPCBehaviourOrganizer(Areas::Area& areaScope);

    void Populate(const std::vector<Engine::Ref<NPC>>& npcs) override;
    void Start() override;
    void Stop() override;
    bool TryGet(const NPC& npc, NPCBehaviour*& behaviour) const;
    const std::vector<Engine::Ref<NPCBehaviour>>& Behaviours() const { return _behaviours; }

private:
    std::vector<Engine::Ref<NPCBehaviour>> _behaviours;
};

} // namespace Client::Physicals
