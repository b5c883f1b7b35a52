#pragma once

#include "world/data/ActorNames.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>

namespace Tech::Vexel {
class Scope;
}
namespace Client::Areas {
class Area;
}
namespace Client::EditorWorldData {
class RuntimeObjectNpcHotspot;
}

namespace Client::Physicals {

class Actor;
class NPC;
class NPCBehaviour;

/// How one animal character lives in the world: who it is, the hotspot it lives at (and so
/// its area), how its actor is made and what it does there.
class NPCConfiguration : public Engine::Object {
public:
    virtual Stories::ActorNames ActorName() const = 0;
    /// The hotspot from the area data; null when the data has none.
    virtual Engine::Ref<EditorWorldData::RuntimeObjectNpcHotspot> Location() const = 0;
    virtual Engine::Ref<Actor> CreateActor(Tech::Vexel::Scope& scope) const = 0;
    virtual Engine::Ref<NPCBehaviour> CreateNPCBehavior(Areas::Area& areaScope, NPC& npc) const;
};

/// The seven characters that stand in the world.
class NPCConfigurationsFactory {
public:
    /// New configurations every call, in the order Bat, Bulldog, Mole, Otter, Robot, Squirrel,
    /// Stork.
    static std::vector<std::pair<Stories::ActorNames, Engine::Ref<NPCConfiguration>>> Create();
    /// A new configuration of one of the seven; null for every other name.
    static Engine::Ref<NPCConfiguration> CreateSingle(Stories::ActorNames actorName);
};

} // namespace Client::Physicals
