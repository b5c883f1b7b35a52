/*
 * Drives the computer-run collectors through a race. The MushroomCollectors constructor fills the
 * line-up; StartStudents instantiates it and, one step later, calls Start on the instantiated
 * bots, which launches the search coroutine that then runs by itself. For a round,
 * RunToRandomGardenBed draws a bed per bot, and ReturnToTeacher calls the bots back. The bots hold
 * the activity weakly and look it up again after a wait, so that a race that has gone ends their
 * work. In these coroutines a yielded integer is a wait in milliseconds, a yielded float one in
 * seconds, and nullptr resumes at the next step.
 */
#include "activities/mushroom/MushroomCollectors.h"

#include "animations/World/Physicals/Actors/Player/StudentMushroomAnimController.h"

#include "activities/mushroom/GardenBed.h"
#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivitySettings.h"
#include "activities/mushroom/MushroomGameState.h"

#include "world/actors/ActorController.h"
#include "world/stories/Actors.h"

#include "avatar/ClassMateData.h"
#include "framework/engine/SceneNodeExtensions.h"
#include "framework/general/Rand.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"

#include "engine/core/Enum.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::MushroomCollector {

using Anim = Client::Animations::World::Physicals::Actors::Player::StudentMushroomAnimController::
    StudentMushroomAnimControllerAnimations;

using Physicals::Actor;
using Settings = MushroomActivitySettings;
using Tech::General::Rand;

// Without a look, Data stays as the base class set it up.
MushroomCollectorBot::MushroomCollectorBot(MushroomActivity& activity, Stories::ActorNames actorName,
                                           std::shared_ptr<Physicals::StudentData> look)
    : CloneableWrapper(activity, actorName), _mushroomActivity(&activity) {
    if (look) {
        Data = std::move(look);
        Data->MarkToReloadMaterials = true;
    }
}

void MushroomCollectorBot::PostInstantiate() {
    StudentBot::PostInstantiate();
    ApplyOutfits();
    SceneNode().SetName(ActorName);
    // Out of sight until it comes into the race.
    SceneNode().SetActive(false);
}

// Draws from a square, not a circle: a range of 1 shifts x and z by up to 1 each, so the point may
// lie about 1.41 away before it is snapped to the navigation mesh. The mesh is searched within 10
// units of the drawn point.
glm::vec3 MushroomCollectorBot::GetRandomPosition(glm::vec3 centre, float range) {
    const float dx = Rand::NextFloat(-range, range);
    const float dz = Rand::NextFloat(-range, range);
    Engine::NavMeshHit hit;
    if (Engine::NavMesh::SamplePosition({centre.x + dx, centre.y, centre.z + dz}, hit, 10.0f, -1))
        return hit.Position;
    return centre;
}

// Steps from the bed towards the centre. With the bed at (0, 0, 4) and the centre at the origin,
// the unit vector is (0, 0, -1) and the result (0, 0, 3.25). When both points coincide there is no
// direction to normalise, so the zero vector avoids a division by zero and the bed itself is
// returned.
glm::vec3 MushroomCollectorBot::BedApproach(glm::vec3 bed, glm::vec3 centre) {
    const glm::vec3 d = centre - bed;
    const float length = glm::length(d);
    const glm::vec3 unit = length <= 0.00001f ? glm::vec3(0.0f) : d / length;
    return bed + 0.75f * unit;
}

// Place 0 gives an offset of (-1.5, 0, -0.2), place 1 gives (1.5, 0, -0.2), and place 2 opens a
// second row at (-3, 0, -0.4). The integer division by 2 is what pairs the places into rows.
glm::vec3 MushroomCollectorBot::PlaceBesideChild(glm::vec3 centre, int32_t place) {
    const float side = place % 2 == 0 ? -1.0f : 1.0f;
    const float row = static_cast<float>(place / 2);
    return centre + glm::vec3(side * (SideStep + row * SideStep), 0.0f, BackStep + row * BackStep);
}

// Needs an instantiated bot, because it activates the scene node that PostInstantiate left
// inactive. The bot appears within 1 of the spawn point on x and z, then walks to its place beside
// the child. The search starts at once, but idles while no mushrooms are live.
void MushroomCollectorBot::Start() {
    auto activity = _mushroomActivity.Lock();
    if (!activity)
        return;
    const auto& area = activity->AreaDetail();
    SetPosition(GetRandomPosition(area.StudentSpawnPoint->Position(), 1.0f));
    SceneNode().SetActive(true);
    if (auto* controller = GetActorController()) {
        controller->Warp(Position(), Rotation());
        controller->WalkToWorldPoint(
            GetRandomPosition(PlaceBesideChild(area.Centre->Position(), Place), Jitter));
        if (auto* agent = controller->Agent())
            agent->SetAcceleration(10);
        controller->SetSpeedMultiplier(Settings::RunSpeed);
    }
    Tech::Vexel::SceneNodeExtensions::SetLayerRecursively(SceneNode(), 0);
    CollectingCoro = NewCoroutine(&MushroomCollectorBot::GetClosestMushroom, this);
}

// The target is worked out now, but the walk begins only after CollectionDelay. By then the bot
// may be gone or unable to walk, so the callback holds it weakly and checks its controller again.
void MushroomCollectorBot::RunToGardenBed(const GardenBed& bed) {
    auto activity = _mushroomActivity.Lock();
    if (!activity)
        return;
    const glm::vec3 target = BedApproach(bed.Position(), activity->AreaDetail().Centre->Position());
    Engine::Weak<MushroomCollectorBot> self(this);
    NewScheduleOnce(CollectionDelay, [self, target] {
        auto bot = self.Lock();
        if (!bot || !bot->GetActorController() || bot->GetActorController()->IsStatic())
            return;
        bot->GetActorController()->WalkToWorldPoint(target);
    });
}

// Read from the animation being played, not from the KnockDownTime in the game state, so the bot
// counts as stunned until the recovery clip is over too. Without a controller the answer is false.
bool MushroomCollectorBot::IsStillStunning() const {
    auto* controller = GetActorController();
    return controller && (controller->IsPlayingAnimation(Anim::MushroomStun) ||
                          controller->IsPlayingAnimation(Anim::MushroomStunIdle) ||
                          controller->IsPlayingAnimation(Anim::MushroomStunRecover));
}

// The settings are in seconds and the result in milliseconds: a setting of 0.5 becomes 500. It
// must stay an integer, since a yielded float would be taken as seconds.
int MushroomCollectorBot::ReactionWait() const {
    return Rand::NextInt(static_cast<int32_t>(Settings::StudentWaitMin * 1000.0f),
                         static_cast<int32_t>(Settings::StudentWaitMax * 1000.0f));
}

// The outer loop waits for a crop and adds one reaction delay; the inner loop then picks until the
// crop is gone. The race may end during any yield, so the list is fetched anew on each pass and no
// reference into it is used after a yield.
Tech::Flow::Routine MushroomCollectorBot::GetClosestMushroom() {
    // The race's live mushrooms; the search ends with the race.
    auto liveInRace = [this]() -> const std::vector<Engine::Ref<Mushroom>>* {
        auto* race = _mushroomActivity.Get();
        return race ? &race->Mushrooms : nullptr;
    };
    for (;;) {
        while (liveInRace() && liveInRace()->empty())
            co_yield nullptr;
        if (!liveInRace())
            co_return;
        co_yield ReactionWait();
        for (;;) {
            const auto* inRace = liveInRace();
            if (!inRace)
                co_return;
            const auto& live = *inRace;
            // An empty list leaves the inner loop, so the next crop gets a fresh reaction delay.
            // IgnoreMushroom merely pauses the search here, and it resumes once the flag is
            // cleared.
            if (live.empty() || IgnoreMushroom) {
                if (live.empty()) {
                    co_yield nullptr;
                    break;
                }
                co_yield ReactionWait();
                continue;
            }
            Engine::Ref<Mushroom> target;
            float nearest = 0;
            for (auto& mushroom : live) {
                if (!mushroom || !mushroom->HasSceneNode())
                    continue;
                const float d = glm::length(mushroom->Position() - Position());
                // The strict comparison lets the earlier entry win a tie.
                if (!target || d < nearest) {
                    target = mushroom;
                    nearest = d;
                }
            }
            // The list can hold entries that are all null or without a scene node. The yield keeps
            // this from spinning without ever giving up control.
            if (!target) {
                co_yield nullptr;
                continue;
            }
            auto* controller = GetActorController();
            // With JustWalkToMushroom set this branch is taken even within reach, so Interact
            // below is not called.
            if (!target->IsBotCloseEnough(*this) || JustWalkToMushroom) {
                if (!controller || controller->IsStatic() || controller->DenialOfMoving ||
                    IsStillStunning()) {
                    co_yield nullptr;
                    continue;
                }
                Physicals::Journey::Options options;
                Engine::Weak<Mushroom> weakTarget(target.Get());
                Engine::Weak<MushroomCollectorBot> self(this);
                // Also ends the walk when the mushroom or the bot has gone. The weak references
                // keep the callback from prolonging the life of either.
                options.CloseEnough = [weakTarget, self] {
                    auto m = weakTarget.Lock();
                    auto b = self.Lock();
                    return !m || !b || m->IsBotCloseEnough(*b);
                };
                auto walk = controller->WalkToWorldPoint(target->Position(), options);
                if (!walk) {
                    co_yield nullptr;
                    continue;
                }
                target->SetDependant(*walk);
                co_yield Engine::Ref<Tech::Flow::Transient>(walk);
                // Arriving does not pick anything yet. The next pass chooses the nearest again,
                // because the target may have been taken by someone else during the walk.
                continue;
            }
            target->Interact(*this);
            co_yield ReactionWait();
        }
    }
}

// Replaces a return that is still pending, so repeated calls do not stack up several walks.
void MushroomCollectorBot::ReturnToTeacher() {
    if (ReturnToTeacherCoro && !ReturnToTeacherCoro->IsDeleted())
        ReturnToTeacherCoro->Delete();
    ReturnToTeacherCoro = NewCoroutine(&MushroomCollectorBot::InternalReturnToTeacher, this);
}

// The random pause keeps the bots from turning back in unison. The activity and the controller are
// looked up after it, since either may have changed meanwhile.
Tech::Flow::Routine MushroomCollectorBot::InternalReturnToTeacher() {
    co_yield Rand::NextFloat(1.0f, 2.0f);
    auto activity = _mushroomActivity.Lock();
    auto* controller = GetActorController();
    if (!activity || !controller || controller->IsStatic())
        co_return;
    controller->WalkToWorldPoint(
        GetRandomPosition(PlaceBesideChild(activity->AreaDetail().Centre->Position(), Place), Jitter));
}

// Deletes both coroutines before stopping the walk, since either of them could order a new one.
void MushroomCollectorBot::FreeMe() {
    if (CollectingCoro && !CollectingCoro->IsDeleted())
        CollectingCoro->Delete();
    if (ReturnToTeacherCoro && !ReturnToTeacherCoro->IsDeleted())
        ReturnToTeacherCoro->Delete();
    CollectingCoro = {};
    ReturnToTeacherCoro = {};
    if (auto* controller = GetActorController())
        controller->StopMoving();
}

MushroomCollectors::MushroomCollectors(MushroomActivity& activity) : TypedActivityBeat(activity) {
    // The account's classmates race where there are enough of them, else named students.
    std::vector<Stories::ActorNames> exclusions;
    std::vector<CharacterCustomization::AccountAvatar> classmates;
    if (auto* world = Tech::Fernwick::Fernwick::WorldService(); world && world->ClassMates)
        classmates = world->ClassMates->ClassmatesData();
    // Drawn by place, since two classmates may carry the same record.
    std::vector<size_t> places(classmates.size());
    for (size_t i = 0; i < places.size(); ++i)
        places[i] = i;
    // Popping the place takes it out of the draw, so no entry is used twice. With a single
    // classmate, this loop adds one bot and the named students below fill the other seat.
    while (static_cast<int32_t>(Collectors.size()) < BotCount && !places.empty()) {
        const auto& avatar = classmates[Rand::PopRandom(places)];
        // A separate copy for the bot, whose constructor keeps the pointer and sets a flag on the
        // data.
        auto look = std::make_shared<Physicals::StudentData>(
            CharacterCustomization::ClassMateData::From(avatar).StudentData);
        Collectors.push_back(
            Engine::New<MushroomCollectorBot>(activity, Stories::ActorNames::Classmate, look));
        exclusions.push_back(Stories::ActorNames::Classmate);
    }
    const std::vector<Stories::ActorNames> named(Stories::Actors::NamedStudentNames.begin(),
                                                 Stories::Actors::NamedStudentNames.end());
    while (static_cast<int32_t>(Collectors.size()) < BotCount) {
        auto name = Rand::RandomItem(named, exclusions);
        // Excluding the drawn name keeps two bots from being the same student.
        exclusions.push_back(name);
        Collectors.push_back(Engine::New<MushroomCollectorBot>(activity, name));
    }
}

// Works in two passes with a step between them, so that the bots are all instantiated before the
// first one moves. A bot that is not loaded is skipped in the first pass and, being
// uninstantiated, in the second.
Tech::Flow::Routine MushroomCollectors::StartStudents() {
    for (size_t i = 0; i < Collectors.size(); ++i) {
        auto& bot = Collectors[i];
        if (!bot->IsLoaded())
            continue;
        // The index in the line-up, so a skipped bot leaves its place free instead of shifting the
        // others.
        bot->Place = static_cast<int32_t>(i);
        bot->Instantiate();
        if (auto* controller = bot->GetActorController()) {
            // Adding the index gives agents that start with equal avoidance priorities different
            // ones.
            if (auto* agent = controller->Agent())
                agent->SetAvoidancePriority(agent->AvoidancePriority() + static_cast<int>(i));
            // IsStillStunning asks for clips of this animator controller, so it has to be in place
            // before the race.
            controller->PushAnimatorController(MushroomActivity::StudentMushroomAnimController());
        }
    }
    co_yield nullptr;
    for (auto& bot : Collectors)
        if (bot->IsInstatiated())
            bot->Start();
}

// Deals from a shuffled bag of ten that is refilled when empty. The one-in-ten share is therefore
// exact per bag, not a chance per round, yet two BothIncorrect rounds can follow each other where
// one bag ends and the next begins.
MushroomCollectors::CollectMode MushroomCollectors::GetCollectMode() {
    if (_collectModeOrders.empty()) {
        _collectModeOrders.assign(9, CollectMode::OneCorrect);
        _collectModeOrders.push_back(CollectMode::BothIncorrect);
        Rand::RandomizeOrder(_collectModeOrders);
    }
    auto mode = _collectModeOrders.front();
    _collectModeOrders.erase(_collectModeOrders.begin());
    return mode;
}

// With two bots, three beds, answer 1 and lucky bot 0, a OneCorrect round gives bed 1 to bot 0 and
// bed 0 or 2 to bot 1. In a BothIncorrect round the lucky draw has no effect. Wrong beds are drawn
// independently, so bots may share one.
std::vector<int32_t> MushroomCollectors::ChooseBeds(CollectMode mode, int32_t botCount, int32_t bedCount,
                                                    int32_t answerIndex) {
    const int32_t lucky = Rand::NextInt(botCount);
    std::vector<int32_t> beds;
    for (int32_t i = 0; i < botCount; ++i) {
        if (mode == CollectMode::OneCorrect && i == lucky) {
            beds.push_back(answerIndex);
            continue;
        }
        int32_t bed = Rand::NextInt(bedCount);
        // With a single bed there is no wrong one to find; the size check stops the redraw from
        // looping forever.
        while (bed == answerIndex && bedCount > 1)
            bed = Rand::NextInt(bedCount);
        beds.push_back(bed);
    }
    return beds;
}

// The bed is recorded as soon as it is chosen, while the bot sets off only after its delay. The
// returned list keeps an index that was out of range, although no bot is sent there.
std::vector<int32_t> MushroomCollectors::RunToRandomGardenBed(const std::vector<Engine::Ref<GardenBed>>& beds,
                                                              int32_t answerIndex) {
    auto chosen = ChooseBeds(GetCollectMode(), static_cast<int32_t>(Collectors.size()),
                             static_cast<int32_t>(beds.size()), answerIndex);
    for (size_t i = 0; i < Collectors.size() && i < chosen.size(); ++i) {
        if (chosen[i] < 0 || chosen[i] >= static_cast<int32_t>(beds.size()))
            continue;
        Collectors[i]->RunToGardenBed(*beds[chosen[i]]);
        // GetUserState throws for an unknown collector, hence the test first.
        if (auto race = TypedActivity.Lock();
            race && race->GameState() && race->GameState()->HasUserState(*Collectors[i]))
            race->GameState()->GetUserState(*Collectors[i]).SelectedIndex = chosen[i];
    }
    return chosen;
}

// False when there are no collectors.
bool MushroomCollectors::SomeoneIsStillStunning() const {
    return std::any_of(Collectors.begin(), Collectors.end(),
                       [](const Engine::Ref<MushroomCollectorBot>& bot) { return bot->IsStillStunning(); });
}

void MushroomCollectors::ReturnToTeacher() {
    for (auto& bot : Collectors)
        bot->ReturnToTeacher();
}

} // namespace Client::Activities::MushroomCollector
