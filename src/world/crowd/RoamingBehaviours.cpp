/*
 * Gives single students three routines of their own: crossing an area from door to door, picking
 * mushrooms in the garden, and fishing with a rod. In each behaviour StartInternal readies the
 * student and RunInternal holds the loop, which yields a number of milliseconds to wait or a walk
 * or routine to wait for. Students, mushrooms and rods can vanish during a wait, so the loops look
 * at them again before going on. The mushroom and the rod are cloned from a master that
 * StartInternal loads once per behaviour, so RunInternal ends early when that step left nothing to
 * use. Stop deletes the clone and keeps the master for the next start.
 */
#include "world/crowd/RoamingBehaviours.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/areas/Area.h"
#include "world/data/RuntimeObjects.h"
#include "world/students/Student.h"

#include "AreaTables.h"
#include "assets/World.h"
#include "framework/engine/Extensions.h"
#include "framework/flow/Flow.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>

namespace Client::Physicals::StudentActivities {

using EditorWorldData::RuntimeObject;
using Tech::General::Rand;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;
namespace Generated = Areas::Generated;

namespace {

const Animation& Point = Kid::Point;
const Animation& FishingSitAndCast = Kid::FishingSitAndCast;
const Animation& FishingIdle = Kid::FishingIdle;
const Animation& FishingIdleActive = Kid::FishingIdleActive;

// The doorway's PlayerPosition marker wins when it is set; otherwise the doorway's own position
// serves, so a door without a marker can still be used.
glm::vec3 InteractionPointOf(const EditorWorldData::RuntimeObjectTriggerDoorWay& doorway) {
    return doorway.PlayerPosition ? doorway.PlayerPosition->Position() : doorway.Position();
}

// Accepts null, so the result of a weak reference's Get can be passed straight in.
bool IsLive(const Tech::Vexel::Physical* physical) { return physical && !physical->IsDeleted(); }

} // namespace

// ---- Door to door ----

int StudentTraversal::GetRandomDelay() { return Rand::NextInt(5000, 10000); }

// Leaves both outputs untouched when it returns false, so callers must test the result before
// using them.
bool StudentTraversal::FindDoorways(const std::vector<Doorway>& doorways, Doorway& start,
                                    Doorway& destination) {
    if (doorways.size() < 2)
        return false;
    start = Rand::RandomItem(doorways);
    // The start is passed as an exclusion, which is why two doorways are the minimum: with only
    // one there would be nothing left to draw.
    destination = Rand::RandomItem(doorways, std::vector<Doorway>{start});
    return true;
}

// Hides the student and waits 5 to 10 s, so walkers started together come in at different moments.
Tech::Flow::Routine StudentTraversal::StartInternal() {
    if (auto* student = _student.Get(); IsLive(student) && student->IsInstatiated())
        student->SetActive(false);
    co_yield GetRandomDelay();
}

// The outer loop is one trip, from appearing at a door to vanishing at another. The inner loop is
// one attempt to walk, repeated with a new destination until the student arrives.
Tech::Flow::Routine StudentTraversal::RunInternal() {
    co_yield StudentBehaviour::RunInternal();
    auto area = _areaScope.Lock();
    if (!area)
        co_return;
    // Built once per run; the trips of this run all draw from this list.
    auto doorways = area->CreateDoorwayPointsList();
    while (true) {
        // A strong reference taken anew for each trip keeps the student object valid across the
        // waits below, though it can still be deleted in the game's sense.
        auto student = Engine::Ref<Student>(_student.Get());
        if (!Alive() || !student || !student->IsInstatiated())
            co_return;
        Doorway start, destination;
        if (!FindDoorways(doorways, start, destination)) {
            // Waiting before the retry gives control back; a bare continue would spin here
            // forever.
            co_yield GetRandomDelay();
            continue;
        }
        // The student is still hidden here, so the jump to the start door and the turn towards its
        // exit point are done before SetActive shows them.
        student->Controller().Warp(InteractionPointOf(*start), student->Rotation());
        student->LookAt(start->ExitPoint, true);
        student->SetActive(true);
        student->Controller().SetAsMobile(true);
        co_yield nullptr;
        bool arrived = false;
        while (true) {
            Journey::Options options;
            options.AllowPartialPath = true;
            // Drawn for each attempt, so a student may change pace after a failed walk.
            options.Speed = Rand::NextBool() ? JourneySpeed::Walk : JourneySpeed::Best;
            options.WaitAFrame = true;
            auto journey = student->Controller().WalkToWorldPoint(InteractionPointOf(*destination), options);
            // The walk ends with this start of the behaviour, before its frame does.
            if (_coroutine)
                journey->DependsOn(_coroutine.Get());
            // Only success sets the flag. Every other end of the walk leaves it false and leads to
            // a new destination below.
            journey->JourneySucceeded.Add(this, [&arrived](Journey&) { arrived = true; });
            // Deleting a stuck journey ends the wait on it, so the loop can choose another door
            // instead of hanging.
            journey->JourneyStuck.Add(this, [journey](Journey&) {
                if (!journey->IsDeleted())
                    journey->Delete();
            });
            co_yield journey;
            co_yield nullptr;
            if (arrived || !Alive())
                break;
            // Drawn from all the doorways, the start and the one just missed included. The student
            // walks on from where the last attempt ended, without a warp.
            destination = Rand::RandomItem(doorways);
        }
        if (!Alive())
            co_return;
        // Out of sight at the destination door, then 5 to 10 s of pause before the next trip
        // begins at a freshly drawn door.
        student->SetActive(false);
        co_yield GetRandomDelay();
    }
}

// ---- Mushrooms ----

std::optional<Tech::Vexel::Assets::AssetKey> Mushroom::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Environment::PickupMushroom);
}

// The final size is the original scale times 0.9 to 1.1: an original scale of 2 gives 1.8 to 2.2.
// It has to be set before the tween, because ScaleFrom grows from zero up to the scale the node
// has at that moment.
void Mushroom::PostInstantiate() {
    Physical::PostInstantiate();
    glm::vec3 scale = _originalScale * Rand::NextFloat(MushroomScaleMin, MushroomScaleMax);
    SetLocalScale(scale);
    Engine::TweenOptions options;
    options.Time = Rand::NextFloat(MushroomGrowTimeMin, MushroomGrowTimeMax);
    Engine::Tweener::ScaleFrom(SceneNode(), glm::vec3(0), options);
}

// Takes the shortest growing time, 0.6, so a mushroom never shrinks more slowly than it grew. It
// only scales the mushroom; deleting it is left to the caller.
Tech::Flow::Routine Mushroom::ShrinkDown() {
    co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::ScaleTo(*this, glm::vec3(0), MushroomGrowTimeMin,
                                                                  Engine::EaseType::InCubic);
}

// One list for the whole program, so collectors that start one after another get different beds
// until the list runs out.
std::vector<Engine::Ref<RuntimeObject>>& StudentCollectingMushrooms::AvailableSpots() {
    static std::vector<Engine::Ref<RuntimeObject>> spots;
    return spots;
}

std::vector<Engine::Ref<RuntimeObject>> StudentCollectingMushrooms::MushroomSpots() {
    const auto& garden = Generated::WorldAreaData::NPCMushroomCollection::Get();
    return {garden.GardenBedA, garden.GardenBedB, garden.GardenBedC};
}

// Brings the student to a bed that no other collector has taken from the current list. The
// mushroom master is loaded first, even for a student who then stays in place.
Tech::Flow::Routine StudentCollectingMushrooms::StartInternal() {
    auto area = _areaScope.Lock();
    auto student = Engine::Ref<Student>(_student.Get());
    if (!area || !student || !student->IsInstatiated())
        co_return;
    if (!_mushroomMaster) {
        _mushroomMaster = Engine::New<Mushroom>(*area);
        co_yield _mushroomMaster->Load();
    }
    const auto& garden = Generated::WorldAreaData::NPCMushroomCollection::Get();
    // A student already within 7 units of the garden's centre stays there and uses up no bed.
    if (Tech::Vexel::Extensions::Distance2D(student->Position(), garden.Centre->Position()) < 7.0f)
        co_return;
    auto& available = AvailableSpots();
    // With three beds, the first three draws differ and the fourth finds the list empty and fills
    // it again.
    if (available.empty())
        available = MushroomSpots();
    auto bed = Rand::PopRandom(available);
    student->SetActive(true);
    student->Controller().SetAsMobile(true);
    co_yield nullptr;
    student->Controller().Warp(GetRandomSurroundingPosition(bed->Position(), Rand::NextFloat(1.0f, 1.5f)),
                               bed->Rotation());
    student->PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
}

// One round sprouts a mushroom near a random bed, walks the student to it and picks it. The
// current mushroom is kept in the _mushroom field rather than a local, so that Stop can remove it
// in the middle of a round.
Tech::Flow::Routine StudentCollectingMushrooms::RunInternal() {
    co_yield StudentBehaviour::RunInternal();
    auto beds = MushroomSpots();
    while (true) {
        auto student = Engine::Ref<Student>(_student.Get());
        if (!IsLive(student.Get()) || !student->IsInstatiated() || !_mushroomMaster ||
            !_mushroomMaster->IsLoaded())
            co_return;
        auto bed = Rand::RandomItem(beds);
        glm::vec3 place = GetRandomSurroundingPosition(bed->Position(), Rand::NextFloat(0.5f, 3.0f));
        _mushroom = Engine::Cast<Mushroom>(_mushroomMaster->CloneInstantiate(place));
        // The student or the mushroom can go at any wait (a game clearing the garden, say).
        auto bothThere = [&] { return IsLive(student.Get()) && _mushroom && !_mushroom->IsDeleted(); };
        co_yield 700;
        if (!bothThere())
            co_return;
        student->PlayAnimation(ActorAnimations::Default(), 0, {}, 0.0f);
        student->Controller().SetAsMobile(true);
        co_yield nullptr;
        if (!bothThere())
            co_return;
        Journey::Options options;
        options.AllowPartialPath = true;
        auto walk = student->Controller().WalkToWorldPoint(_mushroom->Position(), options);
        // No walk could be made to this place, so the mushroom goes at once and the next round
        // tries another after half a second.
        if (!walk) {
            _mushroom->Delete();
            _mushroom = nullptr;
            co_yield 500;
            continue;
        }
        if (_coroutine)
            walk->DependsOn(_coroutine.Get());
        bool stuck = false;
        // Tells a stuck walk apart from one that ended near the mushroom; the flag decides below
        // whether it shrinks away or is picked.
        walk->JourneyStuck.Add(this, [&stuck, walk](Journey&) {
            stuck = true;
            if (!walk->IsDeleted())
                walk->Delete();
        });
        while (!walk->IsDeleted()) {
            if (!bothThere())
                break;
            // Polled while walking, so the student stops within half a unit of the mushroom
            // instead of standing on its exact point.
            if (Tech::Vexel::Extensions::Distance2D(student->Position(), _mushroom->Position()) <= 0.5f) {
                walk->Delete();
                break;
            }
            co_yield nullptr;
        }
        // The mushroom went during the walk, so there is nothing to pick; the top of the loop
        // checks whether the student can go on.
        if (!_mushroom || _mushroom->IsDeleted())
            continue;
        if (stuck) {
            co_yield _mushroom->ShrinkDown();
            // Stop may have cleared the field while the shrinking ran, hence the second look.
            if (_mushroom && !_mushroom->IsDeleted())
                _mushroom->Delete();
            _mushroom = nullptr;
            continue;
        }
        student->PlayAnimation(Point, 0, {}, 0.05f);
        // Gives the pointing gesture 300 ms to show before the mushroom disappears.
        co_yield 300;
        if (_mushroom && !_mushroom->IsDeleted())
            _mushroom->Delete();
        _mushroom = nullptr;
        co_yield Rand::NextInt(1000, 2000);
    }
}

// Clearing the field also makes the checks in RunInternal see the mushroom as gone. The pose is
// reset only on a student who still has a scene node to animate.
void StudentCollectingMushrooms::Stop() {
    if (_mushroom && !_mushroom->IsDeleted())
        _mushroom->Delete();
    _mushroom = nullptr;
    if (auto* student = _student.Get(); IsLive(student) && student->HasSceneNode())
        student->PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
    StudentBehaviour::Stop();
}

// ---- Fishing ----

std::optional<Tech::Vexel::Assets::AssetKey> FishingRod::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Client::Assets::World::Physicals::Environment::FishingRod);
}

// Plays the active pose on rod and student with the same 0.2 fade, so the two stay in step. Either
// half is skipped if it is missing: a rod without a node or that state, or a handler who is gone.
void FishingRod::Pull() {
    if (auto* animator = HasSceneNode() ? Animator() : nullptr;
        animator && animator->HasState(0, "Fishing_Idle_Active"))
        animator->CrossFadeInFixedTime("Fishing_Idle_Active", 0.2f, 0);
    if (auto* handler = _handler.Get(); IsLive(handler))
        handler->PlayAnimation(FishingIdleActive, 0, {}, 0.2f);
}

// The counterpart of Pull: brings both back to the resting pose with the same fade.
void FishingRod::Idle() {
    if (auto* animator = HasSceneNode() ? Animator() : nullptr;
        animator && animator->HasState(0, "Fishing_Idle"))
        animator->CrossFadeInFixedTime("Fishing_Idle", 0.2f, 0);
    if (auto* handler = _handler.Get(); IsLive(handler))
        handler->PlayAnimation(FishingIdle, 0, {}, 0.2f);
}

Tech::Flow::Routine StudentFishing::StartInternal() {
    auto area = _areaScope.Lock();
    auto student = Engine::Ref<Student>(_student.Get());
    if (!area || !student || !student->IsInstatiated())
        co_return;
    student->SetActive(true);
    student->Controller().SetAsStatic(true);
    auto spots = Generated::FishingHoleAreaData::Global::Get().NPCFishingSpots;
    // Without any spots the student fishes from where they already are.
    if (spots && !spots->Objects.empty()) {
        auto spot = Rand::RandomItem(spots->Objects);
        student->Controller().Warp(spot->Position(), spot->Rotation());
    }
    if (!_rodMaster) {
        _rodMaster = Engine::New<FishingRod>(*area);
        co_yield _rodMaster->Load();
    }
    // If the rod did not load, _rod stays null and RunInternal ends at its first check.
    if (!_rodMaster->IsLoaded())
        co_return;
    _rod = Engine::Cast<FishingRod>(_rodMaster->CloneInstantiate(student->Position(), student->Rotation()));
    // Hung on the student's prop bone with no offset, so the rod follows the student's animation.
    _rod->SetParent(student->PropBone().Owner(), false);
    _rod->SetLocalPosition(glm::vec3(0));
    _rod->SetHandler(*student);
    co_yield student->NewAnimation(FishingSitAndCast, CrossfadeDuration);
}

// Alternates 3 to 8 s of rest with 1 to 3 s of pulling. The rod is checked after each wait because
// Stop deletes it; Pull and Idle check the student themselves.
Tech::Flow::Routine StudentFishing::RunInternal() {
    co_yield StudentBehaviour::RunInternal();
    while (true) {
        auto* student = _student.Get();
        if (!IsLive(student) || !_rod || _rod->IsDeleted())
            co_return;
        co_yield Rand::NextInt(3000, 8000);
        if (!_rod || _rod->IsDeleted())
            co_return;
        _rod->Pull();
        co_yield Rand::NextInt(1000, 3000);
        if (!_rod || _rod->IsDeleted())
            co_return;
        _rod->Idle();
    }
}

void StudentFishing::Stop() {
    if (_rod && !_rod->IsDeleted())
        _rod->Delete();
    _rod = nullptr;
    if (auto* student = _student.Get(); IsLive(student) && student->HasSceneNode())
        student->PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
    StudentBehaviour::Stop();
}

} // namespace Client::Physicals::StudentActivities
