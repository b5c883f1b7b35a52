/*
 * Gives mushroom collectors timed powers: speed boosts, a magnet, ice for the others and a bomb.
 * Ability::Add files the power in the race's HeldAbilities under its holder and concrete kind,
 * gives it a timer and calls Start. The timer's Elapsed calls Finish, and its Deleted takes the
 * entry out of the registry, so deleting the timer is how a power leaves early. The magnet and the
 * ice work on that timer's Tick, while the bomb runs its own countdown. Actors and the activity
 * are held weakly and locked again at each use, since either may go while a power runs.
 */
#include "activities/mushroom/Abilities.h"

#include "animations/World/Physicals/Actors/Player/StudentMushroomAnimController.h"

#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"
#include "activities/mushroom/MushroomCollectors.h"
#include "activities/mushroom/MushroomGameState.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/general/Rand.h"

#include "engine/scene/SceneObject.h"

namespace Client::Activities::MushroomCollector {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentMushroomAnimController::
    StudentMushroomAnimControllerAnimations;

using Physicals::Actor;
using Settings = MushroomActivitySettings;
using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;

namespace {
void Play(const Engine::Weak<MushroomActivity>& activity, Sfx sound) {
    if (auto a = activity.Lock())
        a->PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(sound)));
}

/// Attaches a copy of the ability's effect to the collector, a little above its feet.
Engine::Ref<Tech::Vexel::PhysicalGeneric> AttachEffect(MushroomActivity* activity, Engine::EnumKey key,
                                                       Actor& student) {
    if (!activity || !student.HasSceneNode())
        return {};
    auto master = activity->EffectMaster(key);
    // A missing effect master is an error, whereas a missing activity or an unplaced collector
    // only gives an empty result, which callers have to check.
    if (!master)
        throw Engine::InvalidOperationError("There is no PowerupParticle for " + key.ToString() +
                                            " supported at the moment. Please add one for yourself.");
    auto clone = Engine::Cast<Tech::Vexel::PhysicalGeneric>(master->CloneInstantiate());
    clone->SetParent(student.SceneNode(), true);
    // Position and rotation are set after parenting because they are relative to the collector.
    clone->SetLocalPosition({0, 0.555f, 0});
    clone->SetLocalRotation(glm::quat(1, 0, 0, 0));
    return clone;
}
} // namespace

// A student holds at most one ability of a kind. A second one first takes over what it needs
// through Replacing, then the old timer is deleted and the new ability starts with its full
// duration.
void Ability::Add(MushroomActivity& race, Actor& student, Engine::Ref<Ability> ability) {
    auto& held = race.HeldAbilities[&student];
    const Ability& heldOne = *ability;
    // The dynamic type is the key, so two subclasses of Boost are held side by side and only an
    // ability of the very same class is replaced.
    const std::type_index kind = typeid(heldOne);
    ability->_race = Engine::Weak<MushroomActivity>(&race);
    if (auto found = held.find(kind); found != held.end()) {
        auto previous = found->second;
        ability->Replacing(*previous);
        // The one replaced goes without its Finish.
        if (previous->Timer && !previous->Timer->IsDeleted())
            previous->Timer->Delete();
        // Erased by key and not through found: deleting the timer can already have run the Deleted
        // handler below, which removes this same entry and would leave the iterator dangling.
        held.erase(kind);
    }
    const int ms = static_cast<int>(ability->Duration() * 1000.0f);
    ability->Timer = race.NewTimer(ms);
    // The timer's handlers take weak handles so that they do not keep the ability, its holder or
    // the race alive. The raw key is only compared in the registry lookup and never dereferenced.
    Engine::Weak<Ability> weak(ability.Get());
    Engine::Weak<Actor> who(&student);
    Engine::Weak<MushroomActivity> inRace(&race);
    const Actor* key = &student;
    ability->Timer->Elapsed.Add(ability.Get(), [weak, who] {
        auto a = weak.Lock();
        auto s = who.Lock();
        if (a && s)
            a->Finish(*s);
    });
    ability->Timer->Deleted.Add([weak, inRace, key, kind](Tech::Flow::Transient&) {
        auto* r = inRace.Get();
        if (!r)
            return;
        auto& registry = r->HeldAbilities;
        auto entry = registry.find(key);
        if (entry == registry.end())
            return;
        auto found = entry->second.find(kind);
        // The entry goes only if it still holds this ability. When a replacement of the same kind
        // has taken the slot, the late deletion of the old timer must not throw it out.
        if (found != entry->second.end() && found->second.Get() == weak.Get())
            entry->second.erase(found);
    });
    // Start comes last because it relies on the rest: a boost looks itself up among the held
    // abilities to find the top speed, and the magnet and the ice subscribe to the timer's Tick.
    held[kind] = ability;
    ability->Timer->SetDependant(*ability);
    ability->Start(student);
}

void Ability::Remove(MushroomActivity& race, Actor& student, std::type_index kind) {
    auto& registry = race.HeldAbilities;
    auto entry = registry.find(&student);
    if (entry == registry.end())
        return;
    auto found = entry->second.find(kind);
    if (found == entry->second.end())
        return;
    // The local Ref keeps the ability alive after the registry lets go of it, as its timer is
    // still needed below.
    auto ability = found->second;
    ability->Finish(student);
    entry->second.erase(kind);
    if (ability->Timer && !ability->Timer->IsDeleted())
        ability->Timer->Delete();
}

void Ability::Clear(MushroomActivity& race) {
    // Walks a copy, since Remove and the timers' Deleted handlers erase from the live registry
    // during the loop.
    auto registry = race.HeldAbilities;
    for (auto& [student, held] : registry) {
        auto copy = held;
        for (auto& [kind, ability] : copy) {
            auto* actor = const_cast<Actor*>(student);
            // With a running timer and a present holder the ability gets its full Remove, Finish
            // included. With the holder deleted only the timer is stopped, and an ability whose
            // timer is already gone is just dropped by the clear at the end.
            if (ability->Timer && !ability->Timer->IsDeleted() && actor && !actor->IsDeleted())
                Remove(race, *actor, kind);
            else if (ability->Timer && !ability->Timer->IsDeleted())
                ability->Timer->Delete();
        }
    }
    race.HeldAbilities.clear();
}

std::vector<Engine::Ref<Ability>> Ability::HeldBy(const MushroomActivity& race, const Actor& student) {
    std::vector<Engine::Ref<Ability>> held;
    if (auto entry = race.HeldAbilities.find(&student); entry != race.HeldAbilities.end())
        for (auto& [kind, ability] : entry->second)
            held.push_back(ability);
    return held;
}

// The result includes this ability itself once Add has filed it, so callers that want only the
// others must skip it. Without a race it is empty.
std::vector<Engine::Ref<Ability>> Ability::HeldAlongside(const Actor& student) const {
    auto* race = Race();
    return race ? HeldBy(*race, student) : std::vector<Engine::Ref<Ability>>{};
}

float Boost::GetHighestSpeedMulitiplierOf(const Actor& student, bool excludeMe) const {
    // The speed from before the boosts is the floor, or 1 if none was recorded. With a floor of 1
    // and boosts of 1.5 and 2 the result is 2; leaving out the faster one gives 1.5, and leaving
    // out the last one gives 1.
    float highest = _oldSpeedMultiplier > 0 ? _oldSpeedMultiplier : 1.0f;
    for (auto& ability : HeldAlongside(student)) {
        auto* boost = dynamic_cast<Boost*>(ability.Get());
        if (!boost || (excludeMe && boost == this))
            continue;
        highest = std::max(highest, boost->SpeedMultiplier());
    }
    return highest;
}

void Boost::Replacing(const Ability& replaced) {
    // A boost picked while the first one runs starts from where the first one started, so the
    // holder slows down again once the boosts are over.
    if (auto* boost = dynamic_cast<const Boost*>(&replaced); boost && boost->_oldSpeedMultiplier > 0)
        _oldSpeedMultiplier = boost->_oldSpeedMultiplier;
}

void Boost::Start(Actor& student) {
    auto* controller = student.GetActorController();
    if (!controller)
        return;
    // Zero or less means nothing is recorded yet. A value taken over in Replacing must stay,
    // because the controller's multiplier is by now the boosted one: reading 2 here instead of the
    // original 1 would leave the holder fast for good.
    if (_oldSpeedMultiplier <= 0) {
        _oldSpeedMultiplier = controller->SpeedMultiplier();
        // Another boost already running keeps the speed from before it.
        for (auto& ability : HeldAlongside(student))
            if (auto* other = dynamic_cast<Boost*>(ability.Get());
                other && other != this && other->_oldSpeedMultiplier > 0)
                _oldSpeedMultiplier = other->_oldSpeedMultiplier;
    }
    controller->SetSpeedMultiplier(GetHighestSpeedMulitiplierOf(student, false));
}

void Boost::Finish(Actor& student) {
    // The boost can still be in the registry at this point, as Remove erases it only after Finish,
    // so it has to leave itself out of the maximum.
    if (auto* controller = student.GetActorController())
        controller->SetSpeedMultiplier(GetHighestSpeedMulitiplierOf(student, true));
}

BoostByMushroom::BoostByMushroom(MushroomActivity& activity) : _activity(&activity) {}

float BoostByMushroom::Duration() const { return Settings::BoostMushroomDuration; }

float BoostByMushroom::SpeedMultiplier() const { return Settings::BoostMushroomSpeedMultiplier; }

void BoostByMushroom::Start(Actor& student) {
    Boost::Start(student);
    auto activity = _activity.Lock();
    // The boost outlasts the end of the current round: picked up with RoundNumber at 2 it waits
    // for the event carrying 3 and passes over the one carrying 2. Its own timer may end it
    // sooner.
    _roundToFinish = activity ? activity->RoundNumber + 1 : 0;
    _student = Engine::Weak<Actor>(&student);
    _particle = AttachEffect(activity.Get(), activity->ActivityVariant().BoostPowerupEffect, student);
    if (_particle) {
        SetDependant(*_particle);
        // The trail shows once the holder has sped up.
        Engine::Weak<Tech::Vexel::PhysicalGeneric> particle(_particle.Get());
        _particle->NewScheduleOnce(1000, [particle] {
            if (auto p = particle.Lock(); p && p->HasSceneNode())
                if (auto* trail = p->SceneNode().Find("Trail"))
                    trail->SetActive(true);
        });
    }
    if (activity)
        _roundEnded = activity->RoundEnded.Add(this, [this](int32_t round) { RoundEnded(round); });
}

void BoostByMushroom::RoundEnded(int32_t round) {
    if (round != _roundToFinish)
        return;
    _roundToFinish = 0;
    if (auto student = _student.Lock())
        Finish(*student);
    // Finish alone leaves the boost registered. Deleting the timer raises the Deleted handler set
    // in Add, which takes it out of HeldAbilities.
    if (Timer && !Timer->IsDeleted())
        Timer->Delete();
    if (auto activity = _activity.Lock())
        activity->RoundEnded.Remove(_roundEnded);
}

float Magnet::Duration() const { return Settings::MagnetDuration; }

void Magnet::Start(Actor& student) {
    _student = Engine::Weak<Actor>(&student);
    // A race that made no effects (one that never loaded) gives no sparkles.
    if (auto* activity = Race(); activity && activity->HasEffects()) {
        _particle = AttachEffect(activity, activity->ActivityVariant().MagnetPowerupEffect, student);
        if (_particle)
            SetDependant(*_particle);
    }
    if (auto* bot = dynamic_cast<MushroomCollectorBot*>(&student))
        bot->JustWalkToMushroom = true;
    if (Timer)
        _tick = Timer->Tick.Add(this, [this] { Update(); });
}

void Magnet::Update() {
    auto holder = _student.Lock();
    if (!holder || !holder->HasSceneNode())
        return;
    // One mushroom flies at a time; the next is looked for only once the last flight is over.
    if (_mushroomMove && !_mushroomMove->IsDeleted())
        return;
    auto* race = Race();
    if (!race)
        return;
    // The first match in list order is taken, not the nearest. The range is the full distance in
    // three dimensions, and a mushroom exactly at MagnetRange still counts.
    for (auto& mushroom : race->Mushrooms) {
        if (!mushroom || mushroom->IsSucked || !mushroom->HasSceneNode())
            continue;
        if (glm::length(mushroom->Position() - holder->Position()) > Settings::MagnetRange)
            continue;
        Play(Engine::Weak<MushroomActivity>(race), Sfx::MagnetMushroom_MushroomFlytoPlayer);
        // Marked before the flight starts, so that no later pass, nor another holder's magnet,
        // picks the same mushroom.
        mushroom->IsSucked = true;
        // The target is where the holder stands now. The flight does not follow a holder who walks
        // on, but the mushroom is handed over all the same when it ends.
        _mushroomMove = mushroom->MoveTo(holder->Position(), 0.3f);
        Engine::Weak<Mushroom> pulled(mushroom.Get());
        Engine::Weak<Actor> who(holder.Get());
        // The flight outlives a magnet whose time runs out meanwhile: the mushroom is still
        // handed over, and only a magnet still there forgets it.
        Engine::Weak<Magnet> self(this);
        _mushroomMove->Deleted.Add([self, pulled, who](Tech::Flow::Transient&) {
            auto m = pulled.Lock();
            auto h = who.Lock();
            if (m && h && !m->IsDeleted() && !h->IsDeleted())
                m->Interact(*h);
            if (auto magnet = self.Lock())
                magnet->_mushroomMove = {};
        });
        break;
    }
}

// Undoes the bot's changed walking and stops the search. A mushroom already in flight is left to
// arrive.
void Magnet::Finish(Actor& student) {
    if (auto* bot = dynamic_cast<MushroomCollectorBot*>(&student))
        bot->JustWalkToMushroom = false;
    if (Timer)
        Timer->Tick.Remove(_tick);
}

FrozenIce::FrozenIce(MushroomActivity& activity) : _activity(&activity) {}

float FrozenIce::Duration() const { return Settings::IceMushroomDuration; }

void FrozenIce::Start(Actor& student) {
    _hitRequired = Tech::General::Rand::NextInt(Settings::IceMushroomHitMin, Settings::IceMushroomHitMax);
    _hitCount = 0;
    _targetStudents.clear();
    auto activity = _activity.Lock();
    if (activity && activity->Collectors)
        for (auto& bot : activity->Collectors->Collectors) {
            // The ice hits everyone but its holder. With bots A, B and C, ice held by B freezes A,
            // the player and C; held by the player, it matches no bot here and freezes A, B and C.
            if (bot.Get() == &student) {
                if (auto* player = activity->GetPlayer())
                    _targetStudents.emplace_back(player);
            } else {
                _targetStudents.emplace_back(bot.Get());
            }
        }
    Activate();
    if (Timer)
        _tick = Timer->Tick.Add(this, [this] { DetectTapToBreakTheIce(); });
}

void FrozenIce::Activate() {
    Play(_activity, Sfx::IceMushroom_Freeze_Player);
    auto activity = _activity.Lock();
    if (!activity)
        return;
    auto master = activity->EffectMaster(activity->ActivityVariant().Ice);
    for (auto& weak : _targetStudents) {
        auto target = weak.Lock();
        if (!target || !target->HasSceneNode())
            continue;
        if (master) {
            auto ice = Engine::Cast<Tech::Vexel::PhysicalGeneric>(master->CloneInstantiate());
            ice->SetParent(target->SceneNode(), true);
            ice->SetLocalPosition({0, 0, 0});
            ice->SetLocalRotation(glm::quat(1, 0, 0, 0));
            SetDependant(*ice);
            // Only the player's ice is remembered, and it is what the tap check looks for. When
            // the player holds the ability there is none, and taps do nothing.
            if (target->IsPlayer())
                _playersIce = Engine::Weak<Tech::Vexel::PhysicalGeneric>(ice.Get());
        }
        // Outside the check for the effect master, so a target is frozen even when there is no ice
        // to show.
        if (auto* controller = target->GetActorController())
            controller->Freeze(true);
    }
}

void FrozenIce::DetectTapToBreakTheIce() {
    // A tap anywhere counts, and only the child's ice listens.
    auto ice = _playersIce.Lock();
    auto race = _activity.Lock();
    if (ice && !ice->IsDeleted() && race && race->Pointer().Pressed)
        OnHit(*ice);
}

void FrozenIce::OnHit(Tech::Vexel::PhysicalGeneric& ice) {
    Play(_activity, Sfx::IceMushroom_BreakbyTouch);
    ++_hitCount;
    // The hits share out a change of 0.75, with at least one hit assumed to avoid dividing by
    // zero. For five hits each adds 0.15 to the width and takes 0.15 off the height, so ice at
    // scale 1 ends 1.75 wide and 0.25 tall.
    const float d = 0.75f / static_cast<float>(std::max(1, _hitRequired));
    const glm::vec3 scale = ice.LocalScale();
    ice.SetLocalScale({scale.x + d, scale.y - d, scale.z + d});
    if (_hitCount < _hitRequired)
        return;
    // Breaking the ice frees the player alone. The bots stay frozen until Finish.
    if (auto activity = _activity.Lock())
        if (auto* player = activity->GetPlayer())
            if (auto* controller = player->GetActorController())
                controller->Unfreeze();
    ice.Delete();
}

void FrozenIce::Finish(Actor&) {
    if (Timer)
        Timer->Tick.Remove(_tick);
    for (auto& weak : _targetStudents) {
        auto target = weak.Lock();
        if (!target || target->IsDeleted())
            continue;
        auto* controller = target->GetActorController();
        // Targets that are no longer static are passed over, such as a player who has already
        // broken free.
        if (!controller || !controller->IsStatic())
            continue;
        if (controller->IsPlayingAnimation(Anim::MushroomStunRecover) ||
            controller->IsPlayingAnimation(Anim::MushroomStun)) {
            Engine::Weak<Actor> later(target.Get());
            // A stunned target is released 800 ms later. The wait is scheduled on the target and
            // not on this ability, which is ending, and the controller is looked up afresh when it
            // fires.
            target->NewScheduleOnce(800, [later] {
                if (auto t = later.Lock(); t && t->GetActorController())
                    t->GetActorController()->Unfreeze();
            });
        } else {
            controller->Unfreeze();
        }
    }
}

TimeBomb::TimeBomb(MushroomActivity& activity, glm::vec3 position)
    : _activity(&activity), _bombPosition(position) {}

float TimeBomb::Duration() const {
    return Settings::BombMushroomDelay + Settings::BombMushroomTimeBeforeExplode + 1.0f;
}

bool TimeBomb::InRange(glm::vec3 bomb, glm::vec3 student) {
    return glm::length(student - bomb) <= Settings::BombMushroomRange;
}

void TimeBomb::Start(Actor& owner) {
    Engine::Weak<Actor> who(&owner);
    // Only the drop is delayed. The place was fixed when the ability was made, so the bomb does
    // not land where the owner has walked to since.
    NewScheduleOnce(static_cast<int>(Settings::BombMushroomDelay * 1000.0f), [this, who] { DropBomb(who); });
}

void TimeBomb::DropBomb(Engine::Weak<Actor> owner) {
    auto activity = _activity.Lock();
    if (activity)
        if (auto master = activity->EffectMaster(activity->ActivityVariant().Bomb)) {
            _bomb = Engine::Cast<Tech::Vexel::PhysicalGeneric>(master->CloneInstantiate(_bombPosition));
            SetDependant(*_bomb);
        }
    // The countdown runs even if no bomb model could be made. Starting from 3, the elapses leave 2
    // and 1, which tick, then 0, which is silent, then -1, which explodes.
    _count = 3;
    Play(_activity, Sfx::BombMushroom_Tick1);
    auto ticking = NewTimerf(Settings::BombMushroomTimeBeforeExplode / 3.0f, true);
    Engine::Weak<Tech::Flow::Timer> weakTicking(ticking.Get());
    ticking->Elapsed.Add(this, [this, weakTicking, owner] {
        --_count;
        if (_count >= 2)
            Play(_activity, Sfx::BombMushroom_Tick1);
        if (_count == 1)
            Play(_activity, Sfx::BombMushroom_Tick2);
        if (_count < 0) {
            // The ticking timer repeats, so it is deleted before the explosion to keep that from
            // happening again.
            if (auto t = weakTicking.Lock())
                t->Delete();
            Explode(owner);
        }
    });
}

void TimeBomb::Explode(Engine::Weak<Actor> owner) {
    Play(_activity, Sfx::BombMushroom_Explode);
    auto activity = _activity.Lock();
    if (activity)
        activity->SpawnEffect(activity->ActivityVariant().BombEffect, _bombPosition, 1.5f);
    if (_bomb)
        _bomb->Delete();
    if (!activity)
        return;
    std::vector<Engine::Ref<Actor>> students;
    if (auto* player = activity->GetPlayer())
        students.emplace_back(player);
    if (activity->Collectors)
        for (auto& bot : activity->Collectors->Collectors)
            students.emplace_back(bot.Get());
    auto ownerNow = owner.Lock();
    for (auto& student : students) {
        // The owner is spared. If the owner is gone by now, ownerNow is null, matches nobody, and
        // everyone in range is hit.
        if (!student || student.Get() == ownerNow.Get() || !student->HasSceneNode())
            continue;
        glm::vec3 at = student->Position();
        // The squared distance is compared, so this means closer than 0.00001 units. Such a
        // student is shifted 0.05 along z so that the two positions differ.
        if (glm::dot(at - _bombPosition, at - _bombPosition) < 1e-10f) {
            at.z -= 0.05f;
            student->SetPosition(at);
        }
        if (!InRange(_bombPosition, at))
            continue;
        // The reaction runs as a coroutine of the student, one for each hit, while the mushrooms
        // are dropped at once without waiting for it.
        student->NewCoroutine(&TimeBomb::BuncingOff, this, Engine::Weak<Actor>(student.Get()));
        if (auto* state = activity->GameState(); state && state->HasUserState(*student))
            state->GetUserState(*student).DropAllMushrooms();
    }
}

// Throws the student up, holds them for the stun, then plays the landing. Each wait may outlast
// the student or the controller, so both are looked up again after it. Past the first wait only
// the weak handle is used, no member of the bomb, which may have ended by then.
Tech::Flow::Routine TimeBomb::BuncingOff(Engine::Weak<Actor> weak) {
    auto student = weak.Lock();
    if (!student || !student->GetActorController())
        co_return;
    auto* controller = student->GetActorController();
    controller->StopMoving();
    controller->DenialOfMoving = true;
    controller->PlayAnimation(Anim::Updraft, 0, {}, 0.2f);
    if (auto activity = _activity.Lock()) {
        activity->SpawnEffect(activity->ActivityVariant().UpdraftEffect, student->Position(), 1.5f);
        // The waits are in milliseconds. Without an activity both the effect and the stun wait are
        // skipped, and the exit animation follows straight away.
        co_yield static_cast<int>(Settings::BombMushroomStunDuration * 1000.0f);
    }
    student = weak.Lock();
    if (!student || !student->GetActorController())
        co_return;
    student->GetActorController()->PlayAnimation(Anim::UpdraftExit, 0, {}, 0.2f);
    co_yield 800;
    student = weak.Lock();
    if (!student || !student->GetActorController())
        co_return;
    student->GetActorController()->PlayAnimation(ActorAnimations::Default());
    // Movement is denied from the throw until here, so the student cannot walk off during either
    // animation.
    student->GetActorController()->DenialOfMoving = false;
}

} // namespace Client::Activities::MushroomCollector
