/*
 * Maps the name of a character to an object that knows its hotspot, actor class and behaviour
 * class. A shared template supplies the name, actor and behaviour from its arguments, and each
 * subclass adds the hotspot from the generated data of one area. The robot also picks its
 * behaviour at run time. The classes are local to this file, so callers reach them through the
 * factory; an NPC then has its configuration make the actor, and the behaviour is made later from
 * the finished NPC.
 */
#include "world/npcs/NPCConfiguration.h"

#include "world/npcs/AnimalBehaviours.h"
#include "world/npcs/Animals.h"
#include "world/npcs/NPC.h"
#include "world/npcs/WorldQueries.h"

#include "world/actors/ActorController.h"
#include "world/data/RuntimeObjects.h"

#include "world/areas/Area.h"

#include "AreaTables.h"

namespace Client::Physicals {

using EditorWorldData::RuntimeObjectNpcHotspot;
namespace Generated = Areas::Generated;

// The base offers no behaviour; NPCBehaviourOrganizer::Populate skips the null, so such a
// character stands without one.
Engine::Ref<NPCBehaviour> NPCConfiguration::CreateNPCBehavior(Areas::Area&, NPC&) const { return nullptr; }

namespace {

/// One character: its name, where its hotspot is, its actor and its behaviour.
template <Stories::ActorNames Name, class ActorType, class Behaviour>
class AnimalConfiguration : public NPCConfiguration {
public:
    // The behaviour made below is an NPCBehaviour, whose check throws if its own character differs
    // from this name, so the template's arguments must agree with each other.
    Stories::ActorNames ActorName() const override { return Name; }
    Engine::Ref<Actor> CreateActor(Tech::Vexel::Scope& scope) const override {
        return Engine::New<ActorType>(scope);
    }
    Engine::Ref<NPCBehaviour> CreateNPCBehavior(Areas::Area& areaScope, NPC& npc) const override {
        return Engine::New<Behaviour>(areaScope, npc);
    }
};

class BatNPCConfiguration : public AnimalConfiguration<Stories::ActorNames::Bat, Bat, BatWaiting> {
public:
    Engine::Ref<RuntimeObjectNpcHotspot> Location() const override {
        // Read from the global area data at each call, not stored in the configuration.
        return Generated::ObservatoryAreaData::Global::Get().BatFirework;
    }
};

class BulldogNPCConfiguration
    : public AnimalConfiguration<Stories::ActorNames::Bulldog, Bulldog, BulldogWanderingAround> {
public:
    Engine::Ref<RuntimeObjectNpcHotspot> Location() const override {
        return Generated::KitchenAreaData::Global::Get().ChefHotspot;
    }
};

class MoleNPCConfiguration : public AnimalConfiguration<Stories::ActorNames::Mole, Mole, MolePopupAround> {
public:
    Engine::Ref<RuntimeObjectNpcHotspot> Location() const override {
        return Generated::WorldAreaData::Global::Get().MoleHotspot;
    }
};

class OtterNPCConfiguration
    : public AnimalConfiguration<Stories::ActorNames::Otter, Otter, OtterWanderingAround> {
public:
    Engine::Ref<RuntimeObjectNpcHotspot> Location() const override {
        return Generated::FishingHoleAreaData::Global::Get().TeacherHotspot;
    }
};

class RobotNPCConfiguration
    : public AnimalConfiguration<Stories::ActorNames::Robot, Robot, RobotWanderingAround> {
public:
    Engine::Ref<RuntimeObjectNpcHotspot> Location() const override {
        // This field needs a cast to the hotspot type, which the fields used by the other
        // characters do not.
        return Engine::Cast<RuntimeObjectNpcHotspot>(
            Generated::RobotStationAreaData::Global::Get().RobotPositionGroup_RobotHotspot1);
    }
    /// Waits with its games when it has one to offer; the choice is made once.
    Engine::Ref<NPCBehaviour> CreateNPCBehavior(Areas::Area& areaScope, NPC& npc) const override {
        // The query is a hook that may be unset, so it is tested before the call; unset and false
        // both lead to wandering.
        auto& hasActivity = WorldQueries::NpcHasActivity();
        if (hasActivity && hasActivity(npc))
            return Engine::New<RobotWaitingGames>(areaScope, npc);
        // The same class as the template argument, but this override replaces the template's
        // version, so a change of the default behaviour has to be made here.
        return Engine::New<RobotWanderingAround>(areaScope, npc);
    }
};

class SquirrelNPCConfiguration
    : public AnimalConfiguration<Stories::ActorNames::Squirrel, Squirrel, SquirrelWaitingGames> {
public:
    Engine::Ref<RuntimeObjectNpcHotspot> Location() const override {
        return Generated::WorldAreaData::Global::Get().SquirrelHotspot;
    }
};

class StorkNPCConfiguration : public AnimalConfiguration<Stories::ActorNames::Stork, Stork, StorkWaiting> {
public:
    Engine::Ref<RuntimeObjectNpcHotspot> Location() const override {
        return Generated::Formal_GardenAreaData::Global::Get().StorkHotspot;
    }
};

} // namespace

std::vector<std::pair<Stories::ActorNames, Engine::Ref<NPCConfiguration>>>
NPCConfigurationsFactory::Create() {
    using Stories::ActorNames;
    std::vector<std::pair<ActorNames, Engine::Ref<NPCConfiguration>>> configurations;
    // Each name listed here needs a case in CreateSingle; without one the pair would hold null,
    // which NPC's constructor would dereference.
    for (auto name : {ActorNames::Bat, ActorNames::Bulldog, ActorNames::Mole, ActorNames::Otter,
                      ActorNames::Robot, ActorNames::Squirrel, ActorNames::Stork})
        configurations.emplace_back(name, CreateSingle(name));
    return configurations;
}

Engine::Ref<NPCConfiguration> NPCConfigurationsFactory::CreateSingle(Stories::ActorNames actorName) {
    using Stories::ActorNames;
    switch (actorName) {
    case ActorNames::Bat: return Engine::New<BatNPCConfiguration>();
    case ActorNames::Bulldog: return Engine::New<BulldogNPCConfiguration>();
    case ActorNames::Mole: return Engine::New<MoleNPCConfiguration>();
    case ActorNames::Otter: return Engine::New<OtterNPCConfiguration>();
    case ActorNames::Robot: return Engine::New<RobotNPCConfiguration>();
    case ActorNames::Squirrel: return Engine::New<SquirrelNPCConfiguration>();
    case ActorNames::Stork: return Engine::New<StorkNPCConfiguration>();
    default: return nullptr;
    }
}

} // namespace Client::Physicals
