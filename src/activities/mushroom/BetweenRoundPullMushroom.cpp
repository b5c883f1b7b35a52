/*
 * Draws a list of actors towards one point over many small steps, then hands them back to their
 * controllers. PullStudents is a coroutine with two timed phases; both go through PullEveryone,
 * which moves the actors by one step and updates the pull value the phases share. The particles
 * are not tied to the pull: PullStudents never starts or stops them, so that is left to calls of
 * Appear and Disappear.
 */
#include "activities/mushroom/BetweenRoundPullMushroom.h"

#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"

#include "world/actors/Actor.h"
#include "world/actors/ActorController.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

namespace Client::Activities::MushroomCollector {

using Physicals::Actor;
using Settings = MushroomActivitySettings;

BetweenRoundPullMushroom::BetweenRoundPullMushroom(MushroomActivity& activity)
    : CloneableWrapper(activity), _activity(&activity) {}

std::optional<Tech::Vexel::Assets::AssetKey> BetweenRoundPullMushroom::MouldKey() const {
    auto activity = _activity.Lock();
    if (!activity)
        return std::nullopt;
    return Tech::Vexel::Assets::AssetKey(activity->ActivityVariant().CinematicPull);
}

void BetweenRoundPullMushroom::PostInstantiate() {
    Physical::PostInstantiate();
    // A new instance stays without its draught effect until Appear is called.
    Disappear();
}

void BetweenRoundPullMushroom::Appear() {
    if (!HasSceneNode())
        return;
    if (auto* particles = SceneNode().GetComponentInChildren<Engine::ParticleSystem>(true))
        particles->Play();
}

void BetweenRoundPullMushroom::Disappear() {
    if (!HasSceneNode())
        return;
    if (auto* particles = SceneNode().GetComponentInChildren<Engine::ParticleSystem>(true))
        particles->Stop();
}

float BetweenRoundPullMushroom::GetDistance(const Tech::Vexel::Physical& actor) const {
    return glm::length(Position() - actor.Position());
}

void BetweenRoundPullMushroom::PullEveryone(const std::vector<Engine::Ref<Actor>>& actors, float& pull) {
    const float dt = Tech::Flow::Transient::DeltaTimeSeconds();
    for (auto& actor : actors)
        if (actor && actor->HasSceneNode())
            Engine::Tweener::MoveUpdate(actor->SceneNode(), Position(), pull * dt);
    // Changed after the loop, so all actors of one step move with the same value.
    pull -= Settings::PullSpeedIncreasePerSecond * dt;
}

// The list is taken by value because the coroutine needs it after each yield.
Tech::Flow::Routine BetweenRoundPullMushroom::PullStudents(std::vector<Engine::Ref<Actor>> actors) {
    float pull = Settings::InitialPullSpeed;
    auto limit = NewTimerf(Settings::MaxPullTime);
    auto anyoneFar = [&] {
        return std::any_of(actors.begin(), actors.end(), [this](const Engine::Ref<Actor>& a) {
            return a && a->HasSceneNode() && GetDistance(*a) > Settings::DistanceToPullAllCharacters;
        });
    };
    // An empty list, or one where everybody is near, skips straight to the extra phase.
    while (!limit->IsDeleted() && anyoneFar()) {
        PullEveryone(actors, pull);
        co_yield nullptr;
    }
    if (!limit->IsDeleted())
        limit->Delete();
    // The extra phase carries on from the pull reached above instead of starting over.
    auto extra = NewTimerf(Settings::ExtraPullTime);
    while (!extra->IsDeleted()) {
        PullEveryone(actors, pull);
        co_yield nullptr;
    }
    // Back on the ground where the draught left them.
    for (auto& actor : actors)
        if (actor && actor->GetActorController())
            actor->GetActorController()->Warp(actor->Position(), actor->Rotation());
}

} // namespace Client::Activities::MushroomCollector
