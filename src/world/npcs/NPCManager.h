#pragma once

#include "world/areas/AreaResident.h"
#include "world/data/ActivityNotice.h"
#include "world/data/ActorNames.h"

#include "engine/core/OrderedMap.h"

namespace Client::Activities {
class ActivitySequence;
}

namespace Client::Stories {
class DialogueSequence;
}
namespace Client::Dialogue {
class DialogueManager;
}

namespace Client::Physicals {

class Actor;
class NPC;
class NPCBehaviourOrganizer;

/// The animal characters of one area: made from the configurations whose hotspot lies in it,
/// found by name, their behaviours started on entry and stopped on exit and around the
/// activities played in the area.
class NPCManager : public Areas::AreaResident {
public:
    explicit NPCManager(Areas::Area& areaScope);

    Engine::OrderedMap<Stories::ActorNames, Engine::Ref<NPC>> NPCs;

    /// The manager of an area, or null.
    static NPCManager* Of(Areas::Area* area);
    /// Makes every area get one; idempotent.
    static void Register();

    NPC* Get(Stories::ActorNames actorName) const;
    bool TryGet(Stories::ActorNames actorName, NPC*& npc) const;
    NPCBehaviourOrganizer& BehaviourOrganizer() const { return *_behaviourOrganizer; }

    Tech::Flow::Routine Populate();
    /// Warps every character home, then starts their behaviours.
    void EnterArea() override;
    void ExitArea() override;

    Tech::Flow::Routine PopulateBeforeLoad() override { return Populate(); }

private:
    void HandleActorInteract(Actor& actor, NPC& npc);
    /// A run played out in the world stops the characters' own behaviours until it is over.
    void OnActivityNotice(ActivityNotice::Phase phase, bool ownPlace);
    /// A dialogue of one of this area's characters is seen through its close-up.

    Engine::Weak<Areas::Area> _areaScope;
    Engine::Ref<NPCBehaviourOrganizer> _behaviourOrganizer;
    bool _entered = false;
};

} // namespace Client::Physicals
