/*
 * Carries a mushroom from its kind's master through sprouting and pick-up to its count and
 * removal. Prepare fills the race's table of masters and Spawn clones one into a ring slot, so
 * Prepare must have run first. Instantiating a clone enters it in the race's live list, and
 * deleting its Collected transient takes it out again. Interact leads to PickedUp, which closes
 * the mushroom to further picks at once and starts Collect, the routine that times the animations
 * and reports to the race only at the end. Subclasses add an ability, a value or a sound around
 * that shared path.
 */
#include "activities/mushroom/Mushroom.h"

#include "animations/World/Physicals/Actors/Player/StudentMushroomAnimController.h"

#include "activities/mushroom/Abilities.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "SoundKeys.h"
#include "app/animation/AnimationUtility.h"

#include "framework/engine/Extensions.h"
#include "framework/general/Rand.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <cmath>

namespace Client::Activities::MushroomCollector {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentMushroomAnimController::
    StudentMushroomAnimControllerAnimations;

using Physicals::Actor;
using Settings = MushroomActivitySettings;
using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;

Mushroom::Mushroom(MushroomActivity& activity, MushroomKind kind)
    : CloneableWrapper(activity), _activity(&activity), _kind(kind) {}

// Collected, IsSucked and _spawnPosition are not copied, so a clone starts unpicked, not pulled
// and with a zero spawn position; PostInstantiate makes its own Collected and Spawn fills in the
// position.
Mushroom::Mushroom(const Mushroom& other)
    : CloneableWrapper(other), CanCollect(other.CanCollect), _useNormalAppear(other._useNormalAppear),
      _activity(other._activity), _kind(other._kind) {}

Mushroom::~Mushroom() = default;

std::optional<Tech::Vexel::Assets::AssetKey> Mushroom::MouldKey() const {
    auto activity = _activity.Lock();
    if (!activity)
        return std::nullopt;
    const auto& v = activity->ActivityVariant();
    switch (_kind) {
    case MushroomKind::Generic: return Tech::Vexel::Assets::AssetKey(v.MushroomGeneric);
    case MushroomKind::Boost: return Tech::Vexel::Assets::AssetKey(v.MushroomBoost);
    case MushroomKind::Magnet: return Tech::Vexel::Assets::AssetKey(v.MushroomMagnet);
    case MushroomKind::Ice: return Tech::Vexel::Assets::AssetKey(v.MushroomIce);
    case MushroomKind::Bomb: return Tech::Vexel::Assets::AssetKey(v.MushroomBomb);
    }
    return std::nullopt;
}

float Mushroom::InteractRange() const { return Settings::MushroomInteractRangeForPlayer; }

void Mushroom::Prepare(MushroomActivity& activity) {
    auto& masters = activity.MushroomMasters;
    // Each master is tied to the activity it is made with, and its clones copy that reference, so
    // entries of an earlier run must not stay behind.
    masters.clear();
    masters[MushroomKind::Generic] = Engine::New<GenericMushroom>(activity);
    masters[MushroomKind::Boost] = Engine::New<BoostMushroom>(activity);
    masters[MushroomKind::Magnet] = Engine::New<MagnetMushroom>(activity);
    masters[MushroomKind::Ice] = Engine::New<IceMushroom>(activity);
    masters[MushroomKind::Bomb] = Engine::New<BombMushroom>(activity);
}

// Nothing here is random: the slot times the step, in radians, gives the angle, and firstRing
// picks the radius r. With a step of a quarter turn, slot 0 lies at x = 0, z = r and slot 1 at x =
// r, z = 0, so slots run from +z towards +x.
glm::vec3 Mushroom::GetManagedRandomPos(glm::vec3 bedPosition, double angleStep, int32_t slot,
                                        bool firstRing) {
    const double angle = static_cast<double>(slot) * angleStep;
    const double r = firstRing ? Settings::PrimaryMushroomRadius : Settings::SecondaryMushroomRadius;
    return bedPosition + glm::vec3(static_cast<float>(r * std::sin(angle)), MushroomHeight,
                                   static_cast<float>(r * std::cos(angle)));
}

Engine::Ref<Mushroom> Mushroom::Spawn(MushroomActivity& race, MushroomKind kind, glm::vec3 bedPosition,
                                      double angleStep, int32_t slot, bool firstRing) {
    auto found = race.MushroomMasters.find(kind);
    if (found == race.MushroomMasters.end() || !found->second)
        throw Engine::InvalidOperationError("No master of the " + Engine::EnumName(kind) +
                                            " mushroom was prepared");
    const glm::vec3 position = GetManagedRandomPos(bedPosition, angleStep, slot, firstRing);
    const float turn = static_cast<float>(Tech::General::Rand::NextInt(0, 360));
    auto rotation = glm::angleAxis(glm::radians(turn), glm::vec3(0, 1, 0));
    auto& master = *found->second;
    master._spawnPosition = position;
    auto clone = Engine::Cast<Mushroom>(master.CloneInstantiate(position, rotation));
    // The copy constructor does not carry the spawn position over, so the clone gets it here;
    // BombMushroom::MakeAbility reads it later.
    clone->_spawnPosition = position;
    if (kind != MushroomKind::Generic)
        race.SpecialMushroomSpawned.Raise(kind);
    return clone;
}

void Mushroom::PostInstantiate() {
    Interactable::PostInstantiate();
    if (auto race = _activity.Lock())
        race->Mushrooms.emplace_back(this);
    Collected = NewTransient("Collected");
    Engine::Weak<Mushroom> self(this);
    Collected->Deleted.Add([self, weakRace = _activity](Tech::Flow::Transient&) {
        auto race = weakRace.Lock();
        if (!race)
            return;
        auto& live = race->Mushrooms;
        // Matched by identity, as many live mushrooms can share a kind. The erase invalidates the
        // iterator, so the handler returns straight after it.
        for (auto it = live.begin(); it != live.end(); ++it)
            if (it->Get() == self.Get()) {
                live.erase(it);
                race->MushroomsDeleted.Raise();
                return;
            }
    });
    const float factor =
        Tech::General::Rand::NextFloat(Settings::MushroomScaleMin, Settings::MushroomScaleMax);
    SetLocalScale(LocalScale() * factor);
    Appear();
}

// With _useNormalAppear off, the base entrance is skipped whole: no sound, no tween, and
// CanCollect is not set, so it keeps the value copied from the master.
void GenericMushroom::Appear() {
    if (_useNormalAppear)
        Mushroom::Appear();
}

void Mushroom::Appear() {
    CanCollect = true;
    if (auto activity = _activity.Lock())
        activity->PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(Sfx::MushroomAppear)));
    Engine::TweenOptions grow;
    grow.Time = Tech::General::Rand::NextFloat(Settings::MushroomGrowTimeMin, Settings::MushroomGrowTimeMax);
    grow.Ease = Engine::EaseType::OutBounce;
    Engine::Tweener::ScaleFrom(SceneNode(), glm::vec3(0.0f), grow);
}

// Picks only a mushroom that is open, not yet collected and still in the race's list, which
// Cleanup empties. The tests come before PickedUp because that throws on a collected mushroom.
void Mushroom::Interact(Actor& actor) {
    auto race = _activity.Lock();
    const bool live = race && std::any_of(race->Mushrooms.begin(), race->Mushrooms.end(),
                                          [this](const Engine::Ref<Mushroom>& m) { return m.Get() == this; });
    if (CanCollect && Collected && !Collected->IsDeleted() && live)
        PickedUp(actor);
    // The child's tap is over either way; the next tap may go elsewhere.
    EndInteraction();
}

bool Mushroom::PickedUp(Actor& student) {
    auto* controller = student.GetActorController();
    // Comes before the collected check, so a frozen or held actor gets false even for a mushroom
    // already picked, not the exception.
    if (controller && (controller->IsStatic() || controller->DenialOfMoving))
        return false;
    if (!Collected || Collected->IsDeleted())
        throw Engine::InvalidOperationError("This mushroom was already collected");
    // Deleting Collected takes the mushroom off the race's live list through the handler from
    // PostInstantiate, so it cannot be picked again while Collect is still playing the animations.
    Collected->Delete();
    CanCollect = false;
    NewCoroutine(&Mushroom::Collect, this, Engine::Weak<Actor>(&student));
    return true;
}

// The base runs first: false means no ability, and its exception on a second pick keeps the
// ability from being given twice.
bool PowerUpMushroom::PickedUp(Actor& student) {
    if (!Mushroom::PickedUp(student))
        return false;
    // The ability comes at once, before the grab has finished.
    if (auto* activity = Activity())
        Ability::Add(*activity, student, MakeAbility(*activity));
    return true;
}

Engine::Ref<Ability> BoostMushroom::MakeAbility(MushroomActivity& activity) const {
    return Engine::New<BoostByMushroom>(activity);
}

Engine::Ref<Ability> IceMushroom::MakeAbility(MushroomActivity& activity) const {
    return Engine::New<FrozenIce>(activity);
}

Engine::Ref<Ability> BombMushroom::MakeAbility(MushroomActivity& activity) const {
    // Uses the place where it grew, not its current one, which MoveTo may have changed.
    return Engine::New<TimeBomb>(activity, _spawnPosition);
}

int32_t MagnetMushroom::Value() const { return Settings::MagnetScore; }

bool MagnetMushroom::PickedUp(Actor& student) {
    if (!Mushroom::PickedUp(student))
        return false;
    if (auto* activity = Activity())
        Ability::Add(*activity, student, Engine::New<Magnet>());
    return true;
}

// lead is how long before the grab the reaction must start. With a reaction of 1000 and a grab of
// 600, half is 300 and lead 700: reaction at 0, grab at 700, count at 1000. With 200 and 1000,
// half is 500 and lead -300: grab at 0, reaction at 300, count at 500.
Mushroom::PickUpTimes Mushroom::TimePickUp(std::optional<int32_t> reactMs, int32_t grabMs) {
    const int32_t react = reactMs.value_or(0), half = grabMs / 2, lead = react - half;
    PickUpTimes times;
    if (lead > 0) {
        // A long reaction starts first, so that it ends as the grab is half done.
        times.ReactAt = 0;
        times.GrabAt = lead;
        times.CountAt = lead + half;
    } else {
        times.GrabAt = 0;
        // Without a reaction, ReactAt stays empty, which Collect tells apart from a start at 0: a
        // grab of 800 alone gives grab at 0 and count at 400.
        if (reactMs)
            times.ReactAt = -lead;
        times.CountAt = half;
    }
    return times;
}

// Plays the reaction and the grab on TimePickUp's schedule, then counts the mushroom, plays its
// sound and deletes it. With no reaction and a grab length of 0 there is no wait at all.
Tech::Flow::Routine Mushroom::Collect(Engine::Weak<Actor> weak) {
    auto* reacting = HasSceneNode() ? SceneNode().GetComponent<Engine::Animator>() : nullptr;
    std::optional<int32_t> react;
    if (reacting)
        react = Client::AnimationUtility::GetAnimationLength(*reacting, MushroomReactStateName);
    int32_t grab = 0;
    if (auto student = weak.Lock(); student && student->GetActorController())
        if (auto* animator = student->GetActorController()->Animator())
            grab = Client::AnimationUtility::GetAnimationLength(*animator, Anim::MushroomGrab.Name);
    const auto times = TimePickUp(react, grab);
    Engine::Weak<Engine::Animator> reaction(reacting);
    auto playReaction = [&reaction] {
        if (auto* animator = reaction.Get())
            animator->Play(MushroomReactStateName, 0);
    };
    auto playGrab = [&weak] {
        if (auto student = weak.Lock(); student && student->GetActorController())
            student->GetActorController()->PlayAnimation(Anim::MushroomGrab, 0, {}, 0.05f);
    };
    if (HasSceneNode() && !reacting) {
        // Without a reaction of its own the mushroom shrinks away as the grab reaches it.
        Engine::TweenOptions shrink;
        shrink.Time = float(times.CountAt) / 1000.0f;
        Engine::Tweener::ScaleTo(SceneNode(), glm::vec3(0.05f), shrink);
    }
    int32_t now = 0;
    // An empty ReactAt is not equal to 0, so a mushroom without an animator skips this.
    if (times.ReactAt == 0)
        playReaction();
    if (times.GrabAt == 0)
        playGrab();
    // TimePickUp puts at least one of the two starts at 0, so at most one is left to wait for.
    if (times.GrabAt > 0) {
        co_yield times.GrabAt;
        now = times.GrabAt;
        playGrab();
    } else if (times.ReactAt && *times.ReactAt > 0) {
        co_yield *times.ReactAt;
        now = *times.ReactAt;
        playReaction();
    }
    if (times.CountAt > now)
        co_yield times.CountAt - now;
    // Race and collector are looked up anew after the waits. If either is gone, nothing is
    // counted, no sound plays and this routine does not delete the mushroom.
    auto activity = _activity.Lock();
    auto student = weak.Lock();
    if (!activity || activity->IsDeleted() || !student)
        co_return;
    activity->StudentCollectedMushroom(*this, *student);
    PlayPickupSound(*student);
    Delete();
}

void Mushroom::PlayPickupSound(Actor& student) {
    // The sound named for the classmates is the child's, and the other way round.
    const bool isPlayer = student.IsPlayer();
    if (auto activity = _activity.Lock())
        activity->PlayOneShot(Engine::EnumKey(
            Client::FMOD::SoundKey(isPlayer ? Sfx::CollectMushroomNPC : Sfx::CollectMushroomPlayer)));
}

void BoostMushroom::PlayPickupSound(Actor&) {
    if (auto* activity = Activity())
        activity->PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(Sfx::CollectMushroomGolden)));
}

void MagnetMushroom::PlayPickupSound(Actor&) {
    if (auto* activity = Activity())
        activity->PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(Sfx::MagnetMushroom_Collect)));
}

void IceMushroom::PlayPickupSound(Actor&) {
    if (auto* activity = Activity())
        activity->PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(Sfx::IceMushroom_Collect)));
}

// Height is left out of the distance, and a gap of exactly BotReach still counts.
bool Mushroom::IsBotCloseEnough(const Actor& actor) const {
    const glm::vec3 a = actor.Position(), b = InteractionPoint();
    return Tech::Vexel::Extensions::Distance2D(a, b) <= BotReach;
}

Engine::Ref<Tech::Flow::Transient> Mushroom::MoveTo(glm::vec3 position, float seconds) {
    auto moving = NewTransient("MoveTo");
    if (!HasSceneNode()) {
        // With no scene node there is nothing to tween, so the transient comes back already
        // deleted and a caller waiting for its end is not held up.
        moving->Delete();
        return moving;
    }
    Engine::TweenOptions move;
    move.Time = seconds;
    move.Ease = Engine::EaseType::Linear;
    Engine::Weak<Tech::Flow::Transient> done(moving.Get());
    move.OnComplete = [done] {
        if (auto d = done.Lock(); d && !d->IsDeleted())
            d->Delete();
    };
    Engine::Tweener::MoveTo(SceneNode(), position, move);
    return moving;
}

} // namespace Client::Activities::MushroomCollector
