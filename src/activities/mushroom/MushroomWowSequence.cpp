/*
 * Plays the closing celebration as one coroutine: it copies the scores off the score board, warps
 * three collectors to set places, waits for a nested routine that runs the particle fountains,
 * then sends the two classmates running while the child stays. The child is second in the list of
 * students, and one index picks both a student and a place, for the warp and for the fountain
 * alike. The scores reach the nested routine through a map that has to be filled before it starts.
 * The animator controller pushed on the child at the start is popped in the cleanup.
 */
#include "activities/mushroom/MushroomWowSequence.h"

#include "animations/World/Physicals/Actors/Player/StudentMushroomAnimController.h"

#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomCollectorHud.h"
#include "activities/mushroom/MushroomCollectors.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "SoundKeys.h"

#include "framework/general/Log.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalGeneric.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::MushroomCollector {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentMushroomAnimController::
    StudentMushroomAnimControllerAnimations;

using Physicals::Actor;
using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;

namespace {
/// Seconds the fountains burst for before the classmates run off.
constexpr float FountainSeconds = 2.6f;
} // namespace

MushroomWowSequence::MushroomWowSequence(MushroomActivity& activity)
    : ActivityWowMoment(activity), _mushroomActivity(&activity) {}

// Rows without a student are left out, and a later row for the same collector replaces an earlier
// one. Rows of 4 for one collector, 7 for nobody and 0 for another give two entries, 4 and 0.
std::map<const Actor*, int32_t>
MushroomWowSequence::CollectedCounts(const std::vector<StudentScoreHud>& rows) {
    std::map<const Actor*, int32_t> counts;
    for (const auto& row : rows)
        if (row.Student())
            counts[row.Student()] = row.MushroomCount();
    return counts;
}

Tech::Flow::Routine MushroomWowSequence::RunWowSequenceInternal() {
    auto activity = _mushroomActivity.Lock();
    auto* player = activity ? activity->GetPlayer() : nullptr;
    // Ends before anything is changed unless there are two collectors, since the line-up below
    // takes numbers 0 and 1 by index.
    if (!activity || !player || !activity->Collectors || activity->Collectors->Collectors.size() < 2)
        co_return;
    if (auto* controller = player->GetActorController())
        co_yield controller->PushAnimatorController(MushroomActivity::StudentMushroomAnimController());
    std::vector<Engine::Ref<Actor>> students = {
        activity->Collectors->Collectors[0], Engine::Ref<Actor>(player), activity->Collectors->Collectors[1]};
    if (activity->Hud)
        _collectedMushrooms = CollectedCounts(activity->Hud->Scores());
    const auto& places = activity->AreaDetail().BotWowPos;
    // The shorter list sets the limit: with two places the first classmate and the child are moved
    // and the second classmate stays where it was.
    for (size_t i = 0; i < students.size() && i < places.size(); ++i) {
        if (!students[i]->HasSceneNode())
            continue;
        students[i]->SceneNode().SetActive(true);
        if (auto* controller = students[i]->GetActorController()) {
            // A walk still under way is ended before the warp, so that it does not lead the
            // collector off its place.
            controller->StopMoving();
            controller->Warp(places[i]->Transform);
        }
    }
    if (activity->AreaDetail().WowCamera)
        activity->ShowCamera(*activity->AreaDetail().WowCamera, 0.5f);
    co_yield 1000;
    for (auto& student : students)
        if (auto* controller = student->GetActorController())
            controller->PlayAnimation(Tech::General::Rand::NextBool(0.5f) ? Anim::MushroomWow
                                                                          : Anim::MushroomWow2);
    co_yield AnimateItems(students);
    activity = _mushroomActivity.Lock();
    if (!activity)
        co_return;
    activity->PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(Sfx::BombMushroom_Explode)));
    if (places.size() > 1)
        for (auto& student : students) {
            if (student->IsPlayer() || !student->GetActorController())
                continue;
            student->GetActorController()->PlayAnimation(ActorAnimations::Default());
            // The goal is measured from the middle place, not from the runner: with that place at
            // (0, 0, 0) and a direction of (1, 0, 0) it is (10, 0, 0). It mainly gives a way to
            // run off, so a partial path will do.
            const glm::vec3 away = places[1]->Position() + student->Direction() * 10.0f;
            Physicals::Journey::Options options;
            options.Speed = Physicals::JourneySpeed::Run;
            options.AllowPartialPath = true;
            student->GetActorController()->WalkToWorldPoint(away, options);
        }
    co_yield 2000;
}

// The list comes by value, so the coroutine's frame holds its own references to the collectors
// through the wait.
Tech::Flow::Routine MushroomWowSequence::AnimateItems(std::vector<Engine::Ref<Actor>> students) {
    auto activity = _mushroomActivity.Lock();
    if (!activity)
        co_return;
    auto master = activity->EffectMaster(activity->ActivityVariant().WowItemAnimations);
    const auto& places = activity->AreaDetail().BotWowPos;
    std::vector<Engine::Ref<Tech::Vexel::PhysicalGeneric>> fountains;
    // An effect that has not loaded means no fountains, but the wait and the return to the default
    // animation below still happen.
    for (size_t i = 0; master && master->IsLoaded() && i < students.size() && i < places.size(); ++i) {
        auto fountain =
            Engine::Cast<Tech::Vexel::PhysicalGeneric>(master->CloneInstantiate(places[i]->Position()));
        auto* particles = fountain->SceneNode().GetComponentInChildren<Engine::ParticleSystem>(true);
        if (!particles) {
            Tech::General::Log::Error("Missing Particle System Controller from Wow Moment.");
            fountain->Delete();
            co_return;
        }
        // A collector without a row counts as 0, and looking it up with find adds no entry to the
        // map.
        const auto found = _collectedMushrooms.find(students[i].Get());
        const int32_t count = found == _collectedMushrooms.end() ? 0 : found->second;
        for (auto& burst : particles->emission.bursts)
            burst.count = count;
        particles->Play();
        fountains.push_back(fountain);
    }
    co_yield FountainSeconds;
    for (auto& fountain : fountains)
        if (!fountain->IsDeleted())
            fountain->Delete();
    for (auto& student : students)
        if (student && student->GetActorController())
            student->GetActorController()->PlayAnimation(ActorAnimations::Default());
}

// The depth check keeps the pop from running on an empty stack, as when the sequence ended before
// it pushed a controller.
Tech::Flow::Routine MushroomWowSequence::Cleanup() {
    if (auto activity = _mushroomActivity.Lock())
        if (auto* player = activity->GetPlayer())
            if (auto* controller = player->GetActorController();
                controller && controller->AnimatorControllerDepth() > 0)
                co_yield controller->PopAnimationController();
    co_yield ActivityWowMoment::Cleanup();
}

} // namespace Client::Activities::MushroomCollector
