/*
 * Fills an area with its characters, routes taps on them to their behaviours and tells dialogues
 * where the other speakers stand. Register hooks the manager into areas and installs the dialogue
 * places. Populate then builds the characters before the area loads and hands them to the
 * behaviour organizer, which EnterArea starts and ExitArea stops. Between those two calls,
 * activity notices also pause and resume the organizer.
 */
#include "world/npcs/NPCManager.h"

#include "world/npcs/NPC.h"
#include "world/npcs/NPCBehaviour.h"
#include "world/npcs/NPCConfiguration.h"
#include "world/npcs/NPCDialogueCamera.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/areas/transitions/Transition.h"
#include "world/data/RuntimeObjects.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryPoint.h"

#include "framework/scene/Screen.h"

namespace Client::Physicals {

NPCManager::NPCManager(Areas::Area& areaScope) : _areaScope(&areaScope) {
    _behaviourOrganizer = Engine::New<NPCBehaviourOrganizer>(areaScope);
}

namespace {

/// A character's dialogue is held at its hotspot: the others taking part stand at the
/// hotspot's place for the child, turned to the character.
class HotspotPlaces : public DialoguePlaces {
public:
    // Gives no place when the owner has no configuration, no hotspot or no authored player
    // position; otherwise the authored place, turned on the spot to face the character.
    std::optional<Tech::Vexel::GeTransform> OwnerPlace(Stories::ActorNames owner) override {
        auto config = NPCConfigurationsFactory::CreateSingle(owner);
        auto location = config ? config->Location() : nullptr;
        if (!location || !location->PlayerPosition)
            return std::nullopt;
        Tech::Vexel::GeTransform place = location->PlayerPosition->Transform;
        std::optional<glm::vec3> speaker;
        auto* areas = Areas::AreaManager::Instance();
        // The live actor comes before the authored position, because a character may stand away
        // from its hotspot.
        if (auto* npc = NPCManager::Of(areas ? areas->Current() : nullptr)
                            ? NPCManager::Of(areas->Current())->Get(owner)
                            : nullptr;
            npc && npc->Actor && npc->Actor->HasSceneNode())
            speaker = npc->Actor->Position();
        else if (location->NpcPosition)
            speaker = location->NpcPosition->Position();
        if (speaker) {
            glm::vec3 toward = *speaker - place.Position;
            // Flattened so that the turn is about the vertical only: from (0,0,0) to a speaker at
            // (3,1,4) the direction is (3,0,4). With the two practically on one spot there is no
            // direction, and the authored rotation stays.
            toward.y = 0;
            if (glm::length(toward) > 1e-4f)
                place.Rotation = Engine::Transform::LookRotation(toward);
        }
        return place;
    }
};

} // namespace

// Passes a null area through as null, so callers need not check for a current area first.
NPCManager* NPCManager::Of(Areas::Area* area) { return area ? area->Resident<NPCManager>() : nullptr; }

void NPCManager::Register() {
    // The game camera cuts to these characters' close-ups when their dialogues start.
    NPCDialogueCamera::Register();
    DialoguePlaces::Install(std::make_shared<HotspotPlaces>());
    Areas::AreaResident::Register("NPCManager", [](Areas::Area& area) -> Engine::Ref<AreaResident> {
        return Engine::New<NPCManager>(area);
    });
}

NPC* NPCManager::Get(Stories::ActorNames actorName) const {
    auto* found = NPCs.Find(actorName);
    return found ? found->Get() : nullptr;
}

bool NPCManager::TryGet(Stories::ActorNames actorName, NPC*& npc) const {
    npc = Get(actorName);
    return npc != nullptr;
}

Tech::Flow::Routine NPCManager::Populate() {
    auto area = _areaScope.Lock();
    if (!area)
        co_return;
    for (auto& [name, config] : NPCConfigurationsFactory::Create()) {
        auto hotspot = config->Location();
        if (!hotspot || hotspot->Area != area->AreaName())
            continue;
        auto npc = Engine::New<NPC>(*area, config);
        auto actor = npc->Actor;
        // The handler sits in the actor's own event, so it takes a raw pointer; a strong reference
        // there would let the actor keep itself alive.
        actor->Loaded.Add(actor.Get(), [raw = actor.Get()] {
            if (raw->IsLoaded())
                raw->Instantiate();
        });
        // Held weakly, so a tap that comes after the character is gone does nothing.
        Engine::Weak<NPC> weakNpc(npc.Get());
        actor->OnInteract.Add(actor.Get(), [this, weakNpc](Actor& who) {
            if (auto* target = weakNpc.Get())
                HandleActorInteract(who, *target);
        });
        NPCs.Set(config->ActorName(), npc);
    }
    std::vector<Engine::Ref<NPC>> all;
    for (auto& [name, npc] : NPCs)
        all.push_back(npc);
    _behaviourOrganizer->Populate(all);
}

void NPCManager::EnterArea() {
    // Runs on each entry, even when the check below then leaves the behaviours unstarted. Actors
    // without an instance or a controller are passed over.
    for (auto& [name, npc] : NPCs)
        if (npc->Actor->IsInstatiated() && npc->Actor->GetActorController())
            npc->Actor->WarpToDefaultTransform();
    // In the learning journey, or while a game runs, the characters stand without behaviours.
    auto area = _areaScope.Lock();
    if (_entered || (area && !area->ArrangedLaunchersAndNPCs()))
        return;
    // Set only when the behaviours really start. It keeps a second EnterArea from subscribing
    // twice, and makes ExitArea do nothing after an entry that started nothing.
    _entered = true;
    ActivityNotice::Changed().Add(this, &NPCManager::OnActivityNotice);
    _behaviourOrganizer->Start();
}

void NPCManager::ExitArea() {
    if (!_entered)
        return;
    _entered = false;
    _behaviourOrganizer->Stop();
    ActivityNotice::Changed().Remove(this, &NPCManager::OnActivityNotice);
}

// Heard only between EnterArea and ExitArea. Notices with ownPlace set leave the behaviours
// running, and phases other than these two change nothing.
void NPCManager::OnActivityNotice(ActivityNotice::Phase phase, bool ownPlace) {
    if (ownPlace)
        return;
    if (phase == ActivityNotice::Phase::PreStarted)
        _behaviourOrganizer->Stop();
    else if (phase == ActivityNotice::Phase::Finished)
        _behaviourOrganizer->Start();
}

void NPCManager::HandleActorInteract(Actor& actor, NPC& npc) {
    using Tech::Vexel::ScreenManager;
    if (ScreenManager::OwnsPopup())
        return;
    if (ScreenManager::CurrentIs<Areas::Transitions::TransitionScreen>())
        return;
    // Also while the last dialogue's box is still leaving: a tap then starts nothing.
    if (auto* dialogues = Dialogue::DialogueManager::Instance(); dialogues && !dialogues->CanRunDialogue())
        return;
    // A character the organizer has no behaviour for ignores the tap.
    NPCBehaviour* behaviour = nullptr;
    if (_behaviourOrganizer->TryGet(npc, behaviour))
        behaviour->Interact(actor);
}

} // namespace Client::Physicals
