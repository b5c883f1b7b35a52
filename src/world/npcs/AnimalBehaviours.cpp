/*
 * Supplies the animals' behaviours with their clips and paths, and scripts the routines of the
 * mole and the bulldog. The two wanderers loop alike: take a round from NextRound, walk to a spot,
 * act there according to which spot it is, idle briefly and remember the spot. MolePopupAround
 * instead hides or shows its mole by the layer the radar reports. The bulldog's loop is also
 * stopped and restarted by dialogue events, so what it loads is kept in members across restarts.
 */
#include "world/npcs/AnimalBehaviours.h"

#include "animations/World/Physicals/Actors/Bat/BatController.h"
#include "animations/World/Physicals/Actors/Bulldog/BulldogController.h"
#include "animations/World/Physicals/Actors/Mole/MoleController.h"
#include "animations/World/Physicals/Actors/Otter/OtterController.h"
#include "animations/World/Physicals/Actors/Robot/RobotAnimController.h"
#include "animations/World/Physicals/Actors/Squirrel/SquirrelController.h"

#include "world/actors/Prop.h"
#include "world/npcs/ActorRadar.h"
#include "world/npcs/Animals.h"
#include "world/npcs/NPC.h"
#include "world/npcs/WorldQueries.h"

#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/actors/Journey.h"
#include "world/areas/Area.h"
#include "world/data/RuntimeObjects.h"
#include "world/stories/DialogueManager.h"

#include "AreaTables.h"
#include "assets/Common.h"
#include "assets/World.h"
#include "framework/flow/Flow.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"
#include "layouts/WorldPhysicals.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Physicals {

using EditorWorldData::RuntimeObject;
using EditorWorldData::RuntimeObjectGroup;
using Tech::General::Rand;
namespace Generated = Areas::Generated;
using BatAnimations = Animations::World::Physicals::Actors::Bat::BatController::BatControllerAnimations;
using BulldogAnimations =
    Animations::World::Physicals::Actors::Bulldog::BulldogController::BulldogControllerAnimations;
using MoleAnimations = Animations::World::Physicals::Actors::Mole::MoleController::MoleControllerAnimations;
using OtterAnimations =
    Animations::World::Physicals::Actors::Otter::OtterController::OtterControllerAnimations;
using SquirrelAnimations =
    Animations::World::Physicals::Actors::Squirrel::SquirrelController::SquirrelControllerAnimations;
using RobotAnimations =
    Animations::World::Physicals::Actors::Robot::RobotAnimController::RobotAnimControllerAnimations;

namespace {

// These names are references, so their addresses are those of the generated clips, which the
// comparison in GiveProps relies on. After this one, the names down to GroundHiddenDisappear are
// the mole's clips, and those from CookingIdle1 to IdleSleep are the bulldog's.
const Animation& IdleFlying = BatAnimations::IdleFlying;
const Animation& Idle = MoleAnimations::Idle;
const Animation& Walk = MoleAnimations::Walk;
const Animation& Dance = MoleAnimations::Dance;
const Animation& GardenIdle1 = MoleAnimations::GardenIdle1;
const Animation& GardenIdle2 = MoleAnimations::GardenIdle2;
const Animation& GardenIdle3 = MoleAnimations::GardenIdle3;
const Animation& GardenIdle4 = MoleAnimations::GardenIdle4;
const Animation& GardenIdle5 = MoleAnimations::GardenIdle5;
const Animation& WalkWheelbarrow = MoleAnimations::WalkWheelbarrow;
const Animation& GroundIdle = MoleAnimations::GroundIdle;
const Animation& GroundAppear = MoleAnimations::GroundAppear;
const Animation& GroundDisappear = MoleAnimations::GroundDisappear;
const Animation& GroundHiddenAppear = MoleAnimations::GroundHiddenAppear;
const Animation& GroundHiddenDisappear = MoleAnimations::GroundHiddenDisappear;

const Animation& CookingIdle1 = BulldogAnimations::CookingIdle1;
const Animation& CookingIdle2 = BulldogAnimations::CookingIdle2;
const Animation& CookingIdle3 = BulldogAnimations::CookingIdle3;
const Animation& CookingIdle4 = BulldogAnimations::CookingIdle4;
const Animation& CookingIdle5 = BulldogAnimations::CookingIdle5;
const Animation& TalkPositive1 = BulldogAnimations::TalkPositive1;
const Animation& TalkPositive2 = BulldogAnimations::TalkPositive2;
const Animation& TalkPositive3 = BulldogAnimations::TalkPositive3;
const Animation& TalkPositive4 = BulldogAnimations::TalkPositive4;
const Animation& TalkNegative1 = BulldogAnimations::TalkNegative1;
const Animation& TalkNegative2 = BulldogAnimations::TalkNegative2;
const Animation& TalkNegative3 = BulldogAnimations::TalkNegative3;
const Animation& TalkNegative4 = BulldogAnimations::TalkNegative4;
const Animation& IdleBreak1 = BulldogAnimations::IdleBreak1;
const Animation& IdleBreak2 = BulldogAnimations::IdleBreak2;
const Animation& IdleBreak3 = BulldogAnimations::IdleBreak3;
const Animation& IdleBreak4 = BulldogAnimations::IdleBreak4;
const Animation& IdleSleep = BulldogAnimations::IdleSleep;

const std::vector<const Animation*> CookingAnimations{&CookingIdle1, &CookingIdle2, &CookingIdle3,
                                                      &CookingIdle4, &CookingIdle5};
const std::vector<const Animation*> PositiveTalkingAnimations{&TalkPositive1, &TalkPositive2, &TalkPositive3,
                                                              &TalkPositive4};
const std::vector<const Animation*> NegativeTalkingAnimations{&TalkNegative1, &TalkNegative2, &TalkNegative3,
                                                              &TalkNegative4};
// Of the cooking clips only 3 and 5 are here, the two for which GiveProps hands out nothing.
const std::vector<const Animation*> AtTableAnimations{&CookingIdle3, &CookingIdle5, &IdleBreak1,
                                                      &IdleBreak2,   &IdleBreak3,   &IdleBreak4};

/// The placed object's name in its area's table, for the spots whose routine differs.
std::string SpotName(const RuntimeObject& spot, const RuntimeObjectGroup& group,
                     const std::vector<std::string>& names) {
    // Names and objects are paired by index, so the names must be listed in the group's order. The
    // spot is compared by address: a copy of a placed object would not be found and gives an empty
    // name, as does a spot beyond the end of the names.
    for (size_t i = 0; i < group.Objects.size() && i < names.size(); ++i)
        if (group.Objects[i].Get() == &spot)
            return names[i];
    return {};
}

} // namespace

// These overrides return pointers to clips with static lifetime, which the caller must not delete.
const Client::Animation* BatWaiting::IdleAnimation() const { return &IdleFlying; }
const Client::Animation* BatWaiting::AttentionAnimation() const { return &BatAnimations::Attention; }
const Client::Animation* SquirrelWaitingGames::IdleAnimation() const { return &SquirrelAnimations::Idle; }
const Client::Animation* SquirrelWaitingGames::AttentionAnimation() const {
    return &SquirrelAnimations::Attention;
}
const Client::Animation* RobotWaitingGames::AttentionAnimation() const { return &RobotAnimations::Attention; }
const Client::Animation* BulldogWaitingStorybook::AttentionAnimation() const {
    return &BulldogAnimations::Attention;
}
const Client::Animation* MoleWaitingStorybook::IdleAnimation() const { return &Idle; }
const Client::Animation* MoleWaitingStorybook::AttentionAnimation() const {
    return &MoleAnimations::Attention;
}
const Client::Animation* OtterWaitingStorybook::AttentionAnimation() const {
    return &OtterAnimations::Attention;
}
const Client::Animation* OtterWanderingAround::AttentionAnimation() const {
    return &OtterAnimations::Attention;
}
const Client::Animation* RobotWanderingAround::AttentionAnimation() const {
    return &RobotAnimations::Attention;
}
const Client::Animation* MoleWanderingAround::IdleAnimation() const { return &Idle; }
const Client::Animation* MoleWanderingAround::AttentionAnimation() const {
    return &MoleAnimations::Attention;
}
const Client::Animation* MolePopupAround::IdleAnimation() const { return &Idle; }
const Client::Animation* MolePopupAround::AttentionAnimation() const { return &MoleAnimations::Attention; }
const Client::Animation* BulldogWanderingAround::AttentionAnimation() const {
    return &BulldogAnimations::Attention;
}

void StorkWaiting::Start() {
    NPCStandingWait::Start();
    if (auto* stork = dynamic_cast<Stork*>(_actor.Get()); stork && stork->IsInstatiated())
        stork->MoveToDefaultLocation();
}

Engine::Ref<RuntimeObjectGroup> OtterWanderingAround::Path() const {
    return Generated::FishingHoleAreaData::Global::Get().OtterPositionGroup;
}

Engine::Ref<RuntimeObjectGroup> RobotWanderingAround::Path() const {
    return Generated::RobotStationAreaData::Global::Get().RobotPositionGroup;
}

Engine::Ref<RuntimeObjectGroup> MoleWanderingAround::Path() const {
    return Generated::WorldAreaData::Global::Get().MolePositionGroup;
}

// ---- The mole's garden ----

void MoleWanderingAround::HoldPropsFor(const Client::Animation& animation) {
    // The old pair goes first, so at most one pair is held, and it stays gone if CreateProps
    // throws.
    DropProps();
    auto* mole = dynamic_cast<AnimalActor*>(_actor.Get());
    if (!mole)
        return;
    // No animal defines its props: the routine goes on empty-handed.
    try {
        _props = mole->CreateProps(animation);
    } catch (const Engine::InvalidOperationError&) {
        _props = {};
    }
}

void MoleWanderingAround::DropProps() {
    for (auto* prop : {_props.first.Get(), _props.second.Get()})
        if (prop && !prop->IsDeleted())
            prop->Delete();
    _props = {};
}

Tech::Flow::Routine MoleWanderingAround::RunInternal() {
    co_yield 1000;
    while (true) {
        auto round = NextRound();
        if (!round)
            co_return;
        // While wandering is off the loop stays alive and yields on each turn; without the yield
        // it would never give control back.
        if (!WanderingEnabled) {
            co_yield nullptr;
            continue;
        }
        auto* actor = _actor.Get();
        auto spot = Rand::RandomItem(round->Spots, round->Excludes);
        // The journey below asks for the Run speed, and this multiplier scales it to 0.3 while the
        // Walk clip plays.
        actor->Controller().SetSpeedMultiplier(0.3f);
        actor->PlayAnimation(Walk, 0, {}, CrossfadeDuration);
        Journey::Options options;
        options.AllowPartialPath = true;
        options.Speed = JourneySpeed::Run;
        co_yield actor->Controller().WalkToWorldPoint(spot->Position(), options);
        actor->PlayAnimation(Idle, 0, {}, CrossfadeDuration);
        // glm gives the angles in radians and the turn is asked for in degrees: 45 degrees about y
        // comes as 0.785 and goes on as 45.
        glm::vec3 euler = glm::degrees(glm::eulerAngles(spot->Rotation()));
        co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(actor->SceneNode(), euler, 1.0f,
                                                                       Engine::EaseType::Linear);
        co_yield GardenSpot(spot);
        actor->PlayAnimation(Idle, 0, {}, CrossfadeDuration);
        co_yield 1500;
        // Recorded after the act, so a routine stopped midway keeps the earlier spot as the
        // previous one.
        _previousDestination = spot;
    }
}

Tech::Flow::Routine MoleWanderingAround::GardenSpot(Engine::Ref<RuntimeObject> spot) {
    // What was held at the last spot is put down here, so props last through the walk in between.
    DropProps();
    auto* actor = _actor.Get();
    auto path = Path();
    if (!actor || !path)
        co_return;
    // The order must follow the group returned by Path, as SpotName pairs the two by index.
    static const std::vector<std::string> names{"MolePosition1", "MolePosition2", "MolePosition3",
                                                "MolePosition4", "MolePosition5", "MolePosition6",
                                                "MolePosition7", "MolePosition8", "MolePosition9"};
    std::string name = SpotName(*spot, *path, names);
    auto play = [&](const Client::Animation& animation) {
        actor->PlayAnimation(animation, 0, {}, CrossfadeDuration);
    };
    if (name == "MolePosition1") {
        play(GardenIdle2);
        co_yield 5000;
    } else if (name == "MolePosition2") {
        play(GardenIdle3);
        co_yield 5000;
    } else if (name == "MolePosition3" || name == "MolePosition7") {
        HoldPropsFor(GardenIdle4);
        play(GardenIdle4);
        co_yield 5000;
    } else if (name == "MolePosition4") {
        play(GardenIdle5);
        co_yield 10000;
    } else if (name == "MolePosition5") {
        play(Dance);
        co_yield 5000;
    } else if (name == "MolePosition6") {
        HoldPropsFor(GardenIdle1);
        play(GardenIdle1);
        co_yield 5000;
    } else if (name == "MolePosition8" || name == "MolePosition9") {
        HoldPropsFor(WalkWheelbarrow);
        play(WalkWheelbarrow);
        // Indices start at 0: from MolePosition8 the mole goes to index 8, which is MolePosition9,
        // and from MolePosition9 to index 7, which is MolePosition8. The group must hold all nine
        // objects.
        auto other = path->Objects[name == "MolePosition8" ? 8 : 7];
        Journey::Options options;
        options.AllowPartialPath = true;
        co_yield actor->Controller().WalkToWorldPoint(other->Position(), options);
    } else {
        // A spot without one of the nine names gets a short pause in the Idle clip already
        // playing.
        co_yield 1000;
    }
}

// ---- The mole that pops up ----

void MolePopupAround::Start() {
    auto* actor = _actor.Get();
    // Controller() is used below, so a mole without a controller is left alone and the behaviour
    // does not start.
    if (!actor || actor->IsDeleted() || !actor->GetActorController())
        return;
    actor->Controller().SetAsStatic(true, false, 1);
    PlayerApproachToInteract::Start();
}

Tech::Flow::Routine MolePopupAround::StartInternal() {
    // The earth thrown up by the pop-up and the sweat of the dig, loaded into the area once.
    auto* area = AreaScope();
    if (!area)
        co_return;
    using Effects = Client::Assets::Common::Effects;
    for (auto effect : {Effects::MoleDustCloud, Effects::SweatParticles}) {
        Tech::Vexel::Assets::AssetKey key(effect);
        // An effect already in the area's assets is not loaded again when the routine restarts.
        if (area->Assets.Contains(key))
            continue;
        auto master = Effect::Initialize(*area, {key});
        // A master deleted before it has loaded also ends the wait; otherwise the mole's loop
        // would never begin.
        while (!master->IsLoaded() && !master->IsDeleted())
            co_yield nullptr;
    }
}

void MolePopupAround::SpawnDustCloud(Actor& mole) {
    auto* area = AreaScope();
    Tech::Vexel::Assets::AssetKey key(Client::Assets::Common::Effects::MoleDustCloud);
    // The dust is only for show: without the effect in the area, or a mole in the scene, the
    // pop-up goes on without it.
    if (!area || !area->Assets.Contains(key) || !mole.HasSceneNode())
        return;
    auto dust = Effect::Spawn(*area, key, mole.GetTransform().Position());
    if (!dust || !dust->HasSceneNode())
        return;
    dust->SetParent(mole, true);
    glm::vec3 at = mole.GetTransform().Position();
    try {
        at = mole.PropBone().Position();
    } catch (const std::exception&) {
        // A mole without a prop bone throws its earth up from its feet.
    }
    dust->GetTransform().SetPosition(at);
    dust->GetTransform().SetLocalRotation(glm::angleAxis(glm::radians(270.0f), glm::vec3(1, 0, 0)));
    dust->GetTransform().SetLocalPosition(glm::vec3(0));
}

Tech::Flow::Routine MolePopupAround::RunInternal() {
    co_yield StartInternal();
    while (true) {
        auto* mole = _actor.Get();
        if (!mole || mole->IsDeleted() || !mole->HasSceneNode())
            co_return;
        // An open prompt holds the mole as it is, up or down, until the prompt closes.
        if (WorldQueries::Ask(WorldQueries::PromptOpen())) {
            co_yield nullptr;
            continue;
        }
        // Distance is tested first, so a child beyond the outer range sends the mole down whatever
        // it is playing, and so does a missing radar. The branch repeats on every turn while the
        // child is away; MoleDuckAway then returns at once because the mole is already inactive.
        // Layers 1 and 2 both count as near.
        if (!Radar || Radar->RangeLayer == 0) {
            co_yield MoleDuckAway();
            _moleIsUnderTheGround = true;
        } else if (mole->IsPlayingAnimation(GroundIdle)) {
            // GroundIdle playing shows that the mole is up, whatever the flag said before.
            _moleIsUnderTheGround = false;
        } else if (_moleIsUnderTheGround) {
            co_yield MolePopUp();
            _moleIsUnderTheGround = false;
            // The prompt is asked about again because one may have opened during the pop-up.
            // NpcHasActivity is a hook that may be unset, so it is tested before it is called.
            auto* npc = Npc.Get();
            auto& hasActivity = WorldQueries::NpcHasActivity();
            if (npc && !WorldQueries::Ask(WorldQueries::PromptOpen()) && hasActivity && hasActivity(*npc))
                PlayerApproachToInteract::StartMakingAttention();
        }
        co_yield nullptr;
    }
}

Tech::Flow::Routine MolePopupAround::MoleDuckAway() {
    // A strong reference keeps the actor through both clips, since the weak one could empty while
    // they are awaited.
    auto mole = Engine::Ref<Actor>(_actor.Get());
    if (!mole || !mole->IsActive())
        co_return;
    co_yield mole->NewAnimation(GroundDisappear, CrossfadeDuration);
    co_yield mole->NewAnimation(GroundHiddenDisappear, CrossfadeDuration);
    // Switched off last, or the two clips would not be seen.
    mole->SetActive(false);
}

Tech::Flow::Routine MolePopupAround::MolePopUp() {
    auto mole = Engine::Ref<Actor>(_actor.Get());
    if (!mole || mole->IsActive())
        co_return;
    mole->SetActive(true);
    mole->PlayAnimation(GroundHiddenAppear, 0, {}, CrossfadeDuration);
    SpawnDustCloud(*mole);
    co_yield mole->NewAnimation(GroundAppear, CrossfadeDuration);
}

// ---- The chef ----

BulldogWanderingAround::BulldogWanderingAround(Areas::Area& areaScope, NPC& npc)
    : NPCWanderingAround(areaScope, npc), _area(&areaScope) {}

void BulldogWanderingAround::OnConstructed() {
    NPCWanderingAround::OnConstructed();
    if (auto* dialogues = Dialogue::DialogueManager::Instance()) {
        dialogues->OnDialogueStarted.Add(this, &BulldogWanderingAround::OnDialogueStarted);
        dialogues->OnDialogueFinished.Add(this, &BulldogWanderingAround::OnDialogueFinished);
        // Stays unset when there is no dialogue manager, which makes Unsubscribe do nothing.
        _subscribed = true;
    }
    // The dialogues outlive the kitchen: once it is gone, no dialogue may start the chef again.
    if (auto area = _area.Lock())
        area->Deleted.Add(this, [this](Tech::Flow::Transient&) { Unsubscribe(); });
}

void BulldogWanderingAround::Unsubscribe() {
    if (!_subscribed)
        return;
    // Cleared first so that the handlers are removed only once. The manager is looked up again as
    // it may have gone since.
    _subscribed = false;
    if (auto* dialogues = Dialogue::DialogueManager::Instance()) {
        dialogues->OnDialogueStarted.Remove(this, &BulldogWanderingAround::OnDialogueStarted);
        dialogues->OnDialogueFinished.Remove(this, &BulldogWanderingAround::OnDialogueFinished);
    }
}

Engine::Ref<RuntimeObjectGroup> BulldogWanderingAround::Path() const {
    return Generated::KitchenAreaData::Global::Get().ChefPositionGroup;
}

// The sequence is not looked at, so a dialogue with any character halts the chef. Stop ends the
// routine wherever it is waiting.
void BulldogWanderingAround::OnDialogueStarted(Stories::DialogueSequence&) {
    Stop();
    WanderingEnabled = false;
    _inDialogue = true;
}

void BulldogWanderingAround::OnDialogueFinished(Stories::DialogueSequence&) {
    auto area = _area.Lock();
    if (!area || area->IsDeleted())
        return;
    // The routine begins anew with a fresh round; the interrupted spot is not resumed. A loop turn
    // taken inside Start still finds wandering off and yields once before the walk.
    Start();
    _inDialogue = false;
    WanderingEnabled = true;
}

Tech::Flow::Routine BulldogWanderingAround::RunInternal() {
    auto* actor = _actor.Get();
    auto area = _area.Lock();
    if (!actor || !area)
        co_return;
    if (!_loaded) {
        using Keys = Client::Assets::World::Physicals::Actors_::Bulldog;
        // GiveProps picks these by index, 0 for Knife, 1 for Cookingpan and 2 for Spoon, so the
        // order must be kept. They are masters: what the chef holds are clones.
        for (auto key : {Keys::Knife, Keys::Cookingpan, Keys::Spoon}) {
            auto prop = Engine::New<Prop>(*area, Tech::Vexel::Assets::AssetKey(key));
            co_yield prop->Load();
            _props.push_back(prop);
        }
        // Set when all three have been through their load, so a restart after a dialogue goes
        // straight to the loop.
        _loaded = true;
        actor->Controller().SetAsMobile(true);
        co_yield 1000;
    }
    while (true) {
        auto round = NextRound();
        if (!round)
            co_return;
        if (!WanderingEnabled) {
            co_yield nullptr;
            continue;
        }
        actor = _actor.Get();
        co_yield WanderAround(round->Spots, round->Excludes);
        if (_destination)
            co_yield BehaveSomething(_destination);
        _previousDestination = _destination;
        actor->PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
        co_yield 1500;
    }
}

Tech::Flow::Routine BulldogWanderingAround::NewDelayAnimationTimer(int milliseconds) {
    auto* dialogues = Dialogue::DialogueManager::Instance();
    // During a dialogue nothing is waited for and a pending timer is removed, so poses asked for
    // meanwhile follow each other without pauses.
    if (dialogues && dialogues->DialogueInProgress()) {
        if (_animationWaitTimer && !_animationWaitTimer->IsDeleted())
            _animationWaitTimer->Delete();
        co_return;
    }
    auto area = _area.Lock();
    if (!area)
        co_return;
    // Made by the area and kept in a member, so that a later call can delete it while it is
    // pending.
    _animationWaitTimer = area->NewTimer(milliseconds);
    co_yield _animationWaitTimer;
}

const Client::Animation& BulldogWanderingAround::PickOther(const std::vector<const Client::Animation*>& list,
                                                           const Client::Animation* previous) const {
    // Keeps a pose from coming twice in a row, so the list needs at least one other entry. The
    // result refers to a clip and not to the local list, so it outlives the call.
    std::vector<const Client::Animation*> excludes;
    if (previous)
        excludes.push_back(previous);
    return *Rand::RandomItem(list, excludes);
}

void BulldogWanderingAround::GiveProps(const Client::Animation& cooking) {
    auto* bulldog = dynamic_cast<Bulldog*>(_actor.Get());
    // Fewer than three props would make the indices below run past the end.
    if (!bulldog || !bulldog->Layout() || _props.size() < 3)
        return;
    auto hold = [&](size_t master, const Engine::Weak<Engine::SceneObject>& hand) {
        auto handObject = hand.Lock();
        // A missing hand or an unloaded prop is skipped on its own; the other hand is still
        // filled.
        if (!handObject || !_props[master]->IsLoaded())
            return;
        auto clone = _props[master]->CloneInstantiate();
        clone->SetParentAndReset(*handObject);
        // Ties the clone to the bulldog, in case the routine stops before DropHeld is reached.
        clone->DependsOn(bulldog);
        _held.push_back(clone);
    };
    auto* layout = bulldog->Layout();
    // Compared by address, so a copy of a clip would match nothing. Clips 2 and 4 take the knife,
    // clip 1 the pan and the spoon, and clips 3 and 5 leave the hands empty.
    if (&cooking == &CookingIdle2 || &cooking == &CookingIdle4) {
        hold(0, layout->RightHand);
    } else if (&cooking == &CookingIdle1) {
        hold(1, layout->LeftHand);
        hold(2, layout->RightHand);
    }
}

void BulldogWanderingAround::DropHeld() {
    for (auto& prop : _held)
        if (!prop->IsDeleted())
            prop->Delete();
    _held.clear();
}

Tech::Flow::Routine BulldogWanderingAround::BehaveSomething(Engine::Ref<RuntimeObject> spot) {
    if (!WanderingEnabled)
        co_return;
    auto actor = Engine::Ref<Actor>(_actor.Get());
    auto path = Path();
    if (!actor || !path)
        co_return;
    const auto& kitchen = Generated::KitchenAreaData::Global::Get();
    auto play = [&](const Client::Animation& animation) {
        actor->PlayAnimation(animation, 0, {}, CrossfadeDuration);
    };
    // Stands for no pick yet; after the first pick, each later one excludes only the pick just
    // before it.
    const Client::Animation* previous = &ActorAnimations::Default();
    if (spot == kitchen.ChefPositionGroup_Pos9Talk || spot == kitchen.ChefPositionGroup_Pos10Talk) {
        play(ActorAnimations::Dialogue());
        co_yield NewDelayAnimationTimer(2000);
        // Drawn once per visit, so the three gestures share one mood. The talk lasts 2000 + 3 *
        // 2000 + 2000 = 10000 ms when no dialogue cuts it short.
        _negativeTalking = Rand::NextBool();
        const auto& list = _negativeTalking ? NegativeTalkingAnimations : PositiveTalkingAnimations;
        for (int i = 0; i < 3; ++i) {
            previous = &PickOther(list, previous);
            play(*previous);
            co_yield NewDelayAnimationTimer(2000);
        }
        play(ActorAnimations::Dialogue());
        co_yield NewDelayAnimationTimer(2000);
    } else if (spot == kitchen.ChefPositionGroup_Pos7Table || spot == kitchen.ChefPositionGroup_Pos8Table) {
        for (int i = 0; i < 3; ++i) {
            previous = &PickOther(AtTableAnimations, previous);
            play(*previous);
            co_yield NewDelayAnimationTimer(2333);
            // The pause falls only between poses: 3 * 2333 + 2 * 1000 gives 8999 ms.
            if (i < 2) {
                play(ActorAnimations::Default());
                co_yield NewDelayAnimationTimer(1000);
            }
        }
    } else if (spot == kitchen.ChefPositionGroup_Pos11Sleep) {
        // A fixed order, unlike the random picks at the other spots: 7200 ms in all, with the
        // default clip between the poses.
        play(IdleBreak3);
        co_yield NewDelayAnimationTimer(2000);
        play(ActorAnimations::Default());
        co_yield NewDelayAnimationTimer(1000);
        play(IdleSleep);
        co_yield NewDelayAnimationTimer(1200);
        play(ActorAnimations::Default());
        co_yield NewDelayAnimationTimer(1000);
        play(IdleBreak4);
        co_yield NewDelayAnimationTimer(2000);
    } else {
        for (int i = 0; i < 3; ++i) {
            previous = &PickOther(CookingAnimations, previous);
            // Clones are given before the clip starts and dropped after its wait, so the next clip
            // begins with empty hands. Three clips of 4000 ms take 12 seconds.
            GiveProps(*previous);
            play(*previous);
            co_yield NewDelayAnimationTimer(4000);
            DropHeld();
        }
    }
}

} // namespace Client::Physicals
