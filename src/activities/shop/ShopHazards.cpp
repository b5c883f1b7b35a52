#include "activities/shop/ShopHazards.h"

#include "SoundKeys.h"
#include "animations/World/Physicals/Actors/Player/StudentOrvaneMartController.h"
#include "assets/Activities.h"
#include "layouts/RollCallRobotTalkRaceAndShop.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/player/Player.h"
#include "world/students/Student.h"

#include "audio/FMODEvent.h"
#include "framework/flow/Coroutine.h"
#include "framework/flow/Timer.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/EaseType.h"
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace Client::Activities::OrvaneMart {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentOrvaneMartController::
    StudentOrvaneMartControllerAnimations;
using Sfx = Client::FMOD::Banks::OrvaneMart::sfx::Activities::OrvaneMart;
using Tech::Vexel::Assets::AssetKey;

glm::vec3 HazardPhysical::InteractionPoint() const {
    return Interactable::InteractionPoint() + Direction() * InteractionOffset;
}

bool HazardPhysical::CanInteract() const { return Activated && Interactable::CanInteract(); }

void HazardPhysical::Interact(Physicals::Actor& actor) {
    Interactable::Interact(actor);
    EndInteraction();
    if (!actor.IsPlayer())
        return;
    if (auto* controller = actor.GetActorController())
        controller->PlayAnimation(Anim::PlayerHazardFix);
    if (Activated)
        OnCleanUp(actor);
}

void HazardPhysical::OnActivate(Tech::Vexel::Physical& actor) {
    Activated = true;
    _waitForActor = nullptr;
    if (auto* student = dynamic_cast<Physicals::Actor*>(&actor); student && student->GetActorController()) {
        student->GetActorController()->PlayAnimation(Anim::NpcHazardTrigger);
        _waitForActor = student->GetActorController()->WaitWhileAnyAnimStateIs(Anim::NpcHazardTrigger);
    }
    if (CreateHazardAlert)
        _indicator = Engine::Weak<Tech::Vexel::Physical>(CreateHazardAlert(*this));
}

void HazardPhysical::OnCleanUp(Tech::Vexel::Physical&) {
    Activated = false;
    if (auto* indicator = _indicator.Get(); indicator && !indicator->IsDeleted())
        indicator->Delete();
    _indicator.Reset();
}

std::optional<AssetKey> BucketHazard::MouldKey() const {
    return AssetKey(Client::Assets::Activities::OrvaneMart_::Physicals::BucketHazard);
}

void BucketHazard::PostInstantiate() {
    HazardPhysical::PostInstantiate();
    Client::Layouts::Activities::OrvaneMart::Physicals::BucketHazard::BucketHazardLayout layout(SceneNode());
    _bucket = layout.Bucket;
    _spill = layout.Spill;
    if (auto* alert = layout.AlertTransform.Get())
        _alert = Engine::Weak<Engine::SceneObject>(&alert->Owner());
    if (auto* spill = _spill.Get())
        spill->SetActive(false);
}

glm::vec3 BucketHazard::IndicationGoal() const {
    auto* alert = _alert.Get();
    return alert ? alert->GetTransform().Position() : HazardPhysical::IndicationGoal();
}

glm::vec3 BucketHazard::SpillCentre() const {
    auto* spill = _spill.Get();
    return spill ? spill->GetTransform().Position() : Position();
}

void BucketHazard::OnActivate(Tech::Vexel::Physical& actor) {
    HazardPhysical::OnActivate(actor);
    Tech::FMOD::FMODEvent::PlayOneShot(
        &GetScope(), Engine::EnumKey(Client::FMOD::SoundKey(Sfx::Event_OrvaneMart_SpillBucket)));
    // The bucket tips over and the water runs out across the aisle.
    if (auto* bucket = _bucket.Get()) {
        Engine::TweenOptions tip;
        tip.Time = 0.5f;
        tip.Ease = Engine::EaseType::OutBounce;
        tip.IsLocal = true;
        Engine::Tweener::RotateTo(*bucket, glm::vec3(80, 0, 0), tip);
    }
    if (auto* spill = _spill.Get()) {
        spill->SetActive(true);
        Engine::TweenOptions spread;
        spread.Time = 0.8f;
        spread.Delay = 0.3f;
        Engine::Tweener::ScaleFrom(*spill, glm::vec3(0.05f, 1, 0.05f), spread);
    }
    _waitForHazard = NewTimer(1200);
    _inside.clear();
}

void BucketHazard::OnCleanUp(Tech::Vexel::Physical& actor) {
    HazardPhysical::OnCleanUp(actor);
    Tech::FMOD::FMODEvent::PlayOneShot(
        &GetScope(), Engine::EnumKey(Client::FMOD::SoundKey(Sfx::Event_OrvaneMart_CleanBucket)));
    if (auto* spill = _spill.Get())
        spill->SetActive(false);
    if (auto* bucket = _bucket.Get()) {
        Engine::TweenOptions stand;
        stand.Time = 0.4f;
        stand.IsLocal = true;
        Engine::Tweener::RotateTo(*bucket, glm::vec3(0), stand);
    }
    _inside.clear();
}

Engine::Ref<Tech::Flow::Transient> HazardPhysical::WaitForActivation() {
    // Whichever of the actor's kick and the hazard's own tumble ends last.
    auto actor = _waitForActor;
    auto hazard = _waitForHazard;
    return NewCoroutine([actor, hazard]() -> Tech::Flow::Routine { return WaitBoth(actor, hazard); });
}

Tech::Flow::Routine HazardPhysical::WaitBoth(Engine::Ref<Tech::Flow::Transient> first,
                                             Engine::Ref<Tech::Flow::Transient> second) {
    if (first && !first->IsDeleted())
        co_yield first;
    if (second && !second->IsDeleted())
        co_yield second;
}

void BucketHazard::Step() {
    HazardPhysical::Step();
    if (!Activated || !Students || !HasSceneNode())
        return;
    const glm::vec3 centre = SpillCentre();
    std::vector<Engine::Weak<Physicals::Actor>> inside;
    for (auto* student : Students()) {
        if (!student || !student->HasSceneNode() || !student->SceneNode().ActiveInHierarchy())
            continue;
        glm::vec3 d = student->Position() - centre;
        d.y = 0;
        if (glm::dot(d, d) >= SpillRadius * SpillRadius)
            continue;
        Engine::Weak<Physicals::Actor> weak(student);
        const bool wasInside = std::any_of(_inside.begin(), _inside.end(),
                                           [&](const auto& other) { return other.Get() == student; });
        if (!wasInside)
            NewCoroutine(&BucketHazard::Trip, this, weak);
        inside.push_back(weak);
    }
    _inside = std::move(inside);
}

Tech::Flow::Routine BucketHazard::Trip(Engine::Weak<Physicals::Actor> student) {
    auto slipping = student.Lock();
    auto* controller = slipping ? slipping->GetActorController() : nullptr;
    if (!controller)
        co_return;
    controller->PlayAnimation(Anim::NPCTrip);
    Engine::Weak<Physicals::Journey> journey(controller->CurrentJourney.Get());
    if (auto* walk = journey.Get(); walk && !walk->IsDeleted())
        walk->Suspend();
    controller->DenialOfMoving = true;
    // The child sits where it slipped until given a new way; a customer goes on with its walk.
    if (slipping->IsPlayer())
        controller->StopMoving();
    co_yield TripMilliseconds;
    if (auto still = student.Lock(); still && still->GetActorController()) {
        still->GetActorController()->DenialOfMoving = false;
        if (auto* walk = journey.Get(); walk && !walk->IsDeleted())
            walk->Resume();
    }
}

} // namespace Client::Activities::OrvaneMart
