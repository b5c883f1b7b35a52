/*
 * Runs a shop hazard through its cycle: an actor sets it off, a warning and a puddle appear,
 * walkers slip, and the player's clean-up takes both away. Activated is the shared state;
 * Activate, CleanUp and Interact check it before they call OnActivate or OnCleanUp, and
 * BucketHazard's versions of those two call the base first and then handle the spill. The puddle
 * is a TripTrigger cloned from a master that buckets share. A student who slips is held down by
 * TripStudent and let go by the coroutine GetUp, which runs apart from the puddle.
 */
#include "activities/shop/ShopHazards.h"

#include "AnimationTables.h"
#include "animations/Activities/OrvaneMart/Physicals/BucketHazardController.h"
#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"
#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/animation/AnimationFMODEventTrigger.h"
#include "world/students/Student.h"

#include "app/animation/AnimationUtility.h"
#include "app/services/Layers.h"
#include "framework/flow/Coroutine.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Client::Activities::OrvaneMart {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
    StudentOrvaneMartControllerAnimations;
using BucketAnim = Client::Animations::Activities::OrvaneMart::Physicals::BucketHazardController::
    BucketHazardControllerAnimations;
using Tech::Vexel::Assets::AssetKey;
namespace A = Client::Assets::Activities::OrvaneMart_;

namespace {

// A weak pointer can still lead to an object that has been destroyed, so this gives null for that
// case as well as for an empty pointer.
template <class T>
T* Live(const Engine::Weak<T>& weak) {
    auto* object = weak.Get();
    return object && !object->IsDestroyed() ? object : nullptr;
}

void SetAnimatorActivated(const Engine::Weak<Engine::Animator>& animator, bool activated) {
    if (auto* live = Live(animator))
        live->SetBool(BucketAnim::Parameters::Activated, activated);
}

} // namespace

// Hazards.

glm::vec3 HazardPhysical::InteractionPoint() const {
    return Interactable::InteractionPoint() + Direction() * InteractionOffset;
}

// Only a hazard that has been set off can be interacted with, so an upright bucket is refused.
bool HazardPhysical::CanInteract() const { return Activated && Interactable::CanInteract(); }

void HazardPhysical::Interact(Physicals::Actor& actor) {
    Interactable::Interact(actor);
    // The interaction is over as soon as it begins, so the hazard isn't kept busy while the fixing
    // animation plays. For an actor other than the player nothing more happens.
    EndInteraction();
    if (!actor.IsPlayer())
        return;
    if (auto* controller = actor.GetActorController())
        controller->PlayAnimation(Anim::PlayerHazardFix);
    if (Activated)
        OnCleanUp(actor);
}

// Setting off an active hazard again does nothing, which keeps it to one warning at a time.
void HazardPhysical::Activate(Tech::Vexel::Physical& actor) {
    if (!Activated)
        OnActivate(actor);
}

void HazardPhysical::CleanUp(Tech::Vexel::Physical& actor) {
    if (Activated)
        OnCleanUp(actor);
}

void HazardPhysical::PlayInteractAnimation(Tech::Vexel::Physical& actor) {
    // Cleared first, so that an actor without a controller leaves no wait from an earlier
    // activation behind.
    _waitForActor = nullptr;
    auto* student = dynamic_cast<Physicals::Actor*>(&actor);
    auto* controller = student ? student->GetActorController() : nullptr;
    if (!controller)
        return;
    controller->PlayAnimation(Anim::NpcHazardTrigger);
    // Asked for only after the animation has been started, since the wait lasts just as long as
    // that state plays.
    _waitForActor = controller->WaitWhileAnyAnimStateIs(Anim::NpcHazardTrigger);
}

void HazardPhysical::OnActivate(Tech::Vexel::Physical& actor) {
    Activated = true;
    SetAnimatorActivated(_hazardAnimator, true);
    PlayInteractAnimation(actor);
    // The callback is optional. Its alert is held weakly, because it can be deleted by other means
    // before the clean-up.
    if (CreateHazardAlert)
        _indicator = Engine::Weak<Tech::Vexel::Physical>(CreateHazardAlert(*this));
}

void HazardPhysical::OnCleanUp(Tech::Vexel::Physical&) {
    Activated = false;
    SetAnimatorActivated(_hazardAnimator, false);
    // Covers an indicator that was never made, has gone already or is marked deleted; Delete is
    // called only on a live one.
    if (auto* indicator = _indicator.Get(); indicator && !indicator->IsDeleted())
        indicator->Delete();
    _indicator.Reset();
}

// The puddle.

std::optional<AssetKey> TripTrigger::MouldKey() const { return AssetKey(A::Physicals::TripTrigger); }

void TripTrigger::PostInstantiate() {
    Physical::PostInstantiate();
    // Felt only by those who walk, never by the floor or the shelves round it.
    for (auto* collider : Colliders)
        collider->Owner().SetLayer(static_cast<int>(Client::Layers::Zone));
    SetListenForCollisions(true);
}

// A null or a body that isn't an actor fails the cast. An actor that is neither the player nor a
// Student crosses the puddle untouched.
void TripTrigger::OnTriggerEnter(Tech::Vexel::Physical* other) {
    auto* student = dynamic_cast<Physicals::Actor*>(other);
    if (!student || student->IsDeleted() || !student->HasSceneNode())
        return;
    if (student->IsPlayer() || dynamic_cast<Physicals::Student*>(student))
        TripStudent(*student);
}

void TripTrigger::TripStudent(Physicals::Actor& student) {
    auto* controller = student.GetActorController();
    if (!controller)
        return;
    controller->PlayAnimation(Anim::NPCTrip);
    // Caught before StopMoving is called, and held weakly since the journey may end while the
    // student is down.
    Engine::Weak<Physicals::Journey> journey(controller->CurrentJourney.Get());
    if (auto* walk = journey.Get(); walk && !walk->IsDeleted())
        walk->Suspend();
    controller->DenialOfMoving = true;
    // The player's walk is dropped, so the player gets up and stands still. Any other student
    // keeps the suspended journey and goes on with it afterwards.
    if (student.IsPlayer()) {
        controller->StopMoving();
        journey.Reset();
    }
    auto slipping = controller->WaitWhileAnyAnimStateIs(Anim::NPCTrip);
    Engine::Weak<Physicals::Actor> weak(&student);
    // Runs on the scope and captures nothing of the puddle, because cleaning up may delete the
    // puddle while someone is still down. Tied to the puddle, the coroutine could be lost and
    // DenialOfMoving would stay set.
    GetScope().NewCoroutine([weak, journey, slipping] { return GetUp(weak, journey, slipping); });
}

Tech::Flow::Routine TripTrigger::GetUp(Engine::Weak<Physicals::Actor> student,
                                       Engine::Weak<Physicals::Journey> journey,
                                       Engine::Ref<Tech::Flow::Transient> slipping) {
    if (slipping && !slipping->IsDeleted())
        co_yield slipping;
    // The student may have gone during the wait, so the actor and its controller are looked up
    // again instead of being carried over.
    auto up = student.Lock();
    auto* controller = up && !up->IsDeleted() ? up->GetActorController() : nullptr;
    if (!controller)
        co_return;
    // Slipping again while down holds the student until the last slip is over.
    if (controller->IsPlayingAnimation(Anim::NPCTrip))
        co_return;
    controller->DenialOfMoving = false;
    if (auto* walk = journey.Get(); walk && !walk->IsDeleted())
        walk->Resume();
}

// The bucket.

BucketHazard::BucketHazard(Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _masterTripTrigger(Engine::New<TripTrigger>(scope)) {}

// Copies share the master puddle, so it needs loading once. The other members declared by the
// bucket aren't copied; PostInstantiate and OnActivate fill them for each bucket.
BucketHazard::BucketHazard(const BucketHazard& other)
    : CloneableWrapper(other), _masterTripTrigger(other._masterTripTrigger) {}

std::optional<AssetKey> BucketHazard::MouldKey() const { return AssetKey(A::Physicals::BucketHazard); }

Tech::Flow::Routine BucketHazard::LoadInternal() {
    co_yield HazardPhysical::LoadInternal();
    // A scope still loading loads the puddle beside the bucket; one made later is given it here.
    auto& scope = GetScope();
    // The state is checked because the master is shared: another bucket may already have loaded it
    // or begun to.
    if (!scope.InLoadingPhase() && _masterTripTrigger->State() == Tech::Vexel::PhysicalState::NotLoaded)
        co_yield _masterTripTrigger->Load();
}

void BucketHazard::PostInstantiate() {
    HazardPhysical::PostInstantiate();
    Client::Layouts::Activities::OrvaneMart::Physicals::BucketHazard::BucketHazardLayout layout(SceneNode());
    _hazardAnimator = layout.Animator;
    _effect = layout.EffectParticleSystem;
    _tripTriggerSpawn = layout.TripTriggerSpawn;
    _alert = layout.AlertTransform;
    // The sounds need both the animator that fires the events and the layout's sounds; if either
    // is missing the bucket stays silent.
    if (auto* animator = Live(_hazardAnimator); animator && Live(layout.Sounds))
        _sounds = Engine::New<Physicals::AnimationFMODEventTrigger>(GetScope(), animator->Owner(),
                                                                    *layout.Sounds.Get());
}

// The layout's alert point wins, and the base's goal serves when that point is missing or
// destroyed.
glm::vec3 BucketHazard::IndicationGoal() const {
    auto* alert = Live(_alert);
    return alert ? alert->Position() : HazardPhysical::IndicationGoal();
}

void BucketHazard::OnActivate(Tech::Vexel::Physical& actor) {
    HazardPhysical::OnActivate(actor);
    if (auto* effect = Live(_effect))
        effect->Play();
    // Reset so that a bucket without a live animator doesn't keep the wait from an earlier spill.
    _waitForHazard = nullptr;
    if (auto* animator = Live(_hazardAnimator)) {
        AnimationUtility::Play(*animator, BucketAnim::BucketTriggerHazard, 0);
        _waitForHazard =
            AnimationUtility::WaitWhileAnimStateIs(*animator, *this, BucketAnim::BucketTriggerHazard);
    }
    // Removes any puddle left from before, since the pointer is about to be replaced and the old
    // one could no longer be cleaned up.
    if (_activeTripTrigger && !_activeTripTrigger->IsDeleted())
        _activeTripTrigger->Delete();
    _activeTripTrigger = nullptr;
    auto* spawn = Live(_tripTriggerSpawn);
    // With the master not yet loaded the hazard is active but has no puddle. Otherwise the puddle
    // lies at the spawn point, or at the bucket's own position if there is none.
    if (_masterTripTrigger->IsLoaded())
        _activeTripTrigger = Engine::Cast<TripTrigger>(
            _masterTripTrigger->CloneInstantiate(spawn ? spawn->GetTransform().Position() : Position()));
}

// Takes away the puddle along with the particles. Students already down still get up, as GetUp
// doesn't depend on it.
void BucketHazard::OnCleanUp(Tech::Vexel::Physical& actor) {
    HazardPhysical::OnCleanUp(actor);
    if (auto* effect = Live(_effect))
        effect->Stop();
    if (_activeTripTrigger && !_activeTripTrigger->IsDeleted())
        _activeTripTrigger->Delete();
    _activeTripTrigger = nullptr;
}

} // namespace Client::Activities::OrvaneMart
