/*
 * Gives crowd students something to do: stand around a spot, greet the player, idle, talk to a
 * partner, sit on a bench or lean on a wall. Each behaviour is a set of routines that pause and
 * resume, so the student is looked up and checked again after waits, since it may be deleted in
 * between. Greeting behaviours run two routines side by side: one watches for the player, while a
 * replaceable sub-behaviour plays on the student. The greeting stops the sub-behaviour, waves and
 * then starts it afresh. Bench and wall behaviours place the student once and hold a clip until
 * they are stopped.
 */
#include "world/crowd/CrowdSpotBehaviours.h"

#include "animations/World/Physicals/Actors/Player/StudentAnimController.h"

#include "world/crowd/StudentToys.h"

#include "world/actors/ActorController.h"
#include "world/actors/SpeechBubble.h"
#include "world/areas/Area.h"
#include "world/data/RuntimeObjects.h"
#include "world/students/Student.h"

#include "assets/Activities.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "framework/engine/Extensions.h"
#include "framework/flow/Flow.h"
#include "framework/general/Rand.h"
#include "framework/scene/PhysicalTwinerUtility.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Physicals::StudentActivities {

using EditorWorldData::RuntimeObject;
using EditorWorldData::RuntimeObjectCrowdSpot;
using Tech::General::Rand;
using Kid =
    Animations::World::Physicals::Actors::Player::StudentAnimController::StudentAnimControllerAnimations;

namespace {

// Bound by reference, so the pointers in the animation lists below lead to the clips themselves
// and stay valid after a list is gone.
const Animation& Wave1 = Kid::Wave1;
const Animation& SpeechNeutral1 = Kid::SpeechNeutral1;
const Animation& SpeechNeutral2 = Kid::SpeechNeutral2;
const Animation& SpeechNeutral3 = Kid::SpeechNeutral3;
const Animation& SpeechExcited1 = Kid::SpeechExcited1;
const Animation& IdleSittingBench = Kid::IdleSittingBench;
const Animation& IdleLeaningWall = Kid::IdleLeaningWall;
const Animation& IdleLeaningWall2 = Kid::IdleLeaningWall2;

} // namespace

// ---- At a spot ----

StudentNonTraversal::StudentNonTraversal(Areas::Area& areaScope, Student& student,
                                         Engine::Ref<RuntimeObjectCrowdSpot> spot)
    : StudentBehaviour(areaScope, student), Spot(std::move(spot)) {}

// Drawn anew on each call, so students that start together soon fall out of step.
int StudentNonTraversal::SomeDelayBeforeBegin() const { return Rand::NextInt(0, 5000); }
int StudentNonTraversal::SomeDelayBeforeNext() const { return Rand::NextInt(5000, 10000); }

Tech::Flow::Routine StudentNonTraversal::StartInternal() {
    // A strong reference, because the routine uses the student again after the wait. It keeps the
    // object in memory but does not stop its deletion, hence the second check below.
    auto student = Engine::Ref<Student>(_student.Get());
    if (!student || student->IsDeleted() || !student->IsInstatiated())
        co_return;
    student->SetActive(true);
    float radius = Rand::NextFloat(0.6f, 0.8f);
    // Places the student at a random point 0.6 to 0.8 units from the middle of the spot. The turn
    // to the middle comes after the move, because the direction depends on where the student ends
    // up.
    student->MoveToTransform(
        Tech::Vexel::GeTransform(GetRandomSurroundingPosition(Spot->Position(), radius)));
    student->LookAt(Spot->Position(), true);
    student->Controller().SetAsMobile(true);
    co_yield 2.0f;
    // The group stands still without cutting the walkable ground: a ring of carved students
    // would wall off the middle of the spot and whatever lies there.
    if (!student->IsDeleted())
        student->Controller().SetAsStatic(false);
}

void StudentNonTraversal::PlaceIntoPropbone(StudentToy& toy, Actor& student) {
    // Ties the toy to the running routine, so it is taken away when the behaviour ends. Without a
    // routine the caller has to remove it.
    if (_coroutine)
        toy.DependsOn(_coroutine.Get());
    toy.SetParent(student.PropBone().Owner(), true);
    // The local values are cleared after the parent is set, because they are relative to it. The
    // toy then sits exactly on the prop bone, whatever its placement was before.
    toy.SetLocalPosition(glm::vec3(0));
    toy.SetLocalRotation(glm::quat(1, 0, 0, 0));
    toy.SetLocalScale(glm::vec3(1));
    // An actor that is not a student only holds the toy.
    if (auto* asStudent = dynamic_cast<Student*>(&student))
        toy.PlayedBy(*asStudent);
}

// ---- Greeting ----

StudentGreetingPlayer::StudentGreetingPlayer(Areas::Area& areaScope, Student& student,
                                             Engine::Ref<RuntimeObjectCrowdSpot> spot, bool revertRotation)
    : StudentNonTraversal(areaScope, student, std::move(spot)), _revertRotation(revertRotation) {}

void StudentGreetingPlayer::Stop() {
    // The sub-behaviour was started on the student and not by this routine, so it is ended here
    // before the base class stops the rest.
    if (_subCoroutine && !_subCoroutine->IsDeleted())
        _subCoroutine->Delete();
    _subCoroutine = nullptr;
    StudentNonTraversal::Stop();
}

void StudentGreetingPlayer::StartSubBehaviour() {
    if (auto* student = _student.Get(); student && !student->IsDeleted())
        _subCoroutine = student->NewCoroutine(&StudentGreetingPlayer::RunSubBehaviourInternal, this);
}

Tech::Flow::Routine StudentGreetingPlayer::RunInternal() {
    // The order matters: the base routine finishes first, then the sub-behaviour and the watch for
    // the player run together. The loop at the end keeps this routine going for as long as the
    // sub-behaviour started after a greeting is still running.
    co_yield StudentNonTraversal::RunInternal();
    StartSubBehaviour();
    co_yield GreetingPlayer();
    while (_subCoroutine && !_subCoroutine->IsDeleted())
        co_yield nullptr;
}

// The base version ends at once, so a plain greeter just stands. StudentIdle and StudentSpeaking
// replace it with loops of their own.
Tech::Flow::Routine StudentGreetingPlayer::RunSubBehaviourInternal() { co_return; }

Tech::Flow::Routine StudentGreetingPlayer::GreetingPlayer() {
    while (true) {
        // Checked on both sides of the yield, because the student can be deleted while the routine
        // is paused.
        if (!Alive())
            co_return;
        co_yield nullptr;
        if (!Alive())
            co_return;
        auto* player = dynamic_cast<Actor*>(Actor::PlayerInScene());
        auto* student = _student.Get();
        // Measured in two dimensions, and a player exactly at the greeting range is not greeted
        // yet.
        if (!player || Tech::Vexel::Extensions::Distance2D(player->LocalPosition(),
                                                           student->LocalPosition()) >= GreetingRange)
            continue;
        // Stopped before the wave, or its next clip would replace the wave halfway through.
        if (_subCoroutine && !_subCoroutine->IsDeleted())
            _subCoroutine->Delete();
        _subCoroutine = nullptr;
        _greeted = true;
        student->PlayAnimation(Wave1, 0, {}, CrossfadeDuration);
        // Taken before the student turns to the player, as this is the direction to go back to.
        glm::quat remembered = student->LocalRotation();
        student->LookAt(player->Position(), true);
        using Lines = Client::Assets::Activities::VoiceOver::Student;
        static const std::vector<Lines> lines{Lines::HelloE, Lines::HelloThere, Lines::Hey, Lines::HiE,
                                              Lines::Hello1};
        // The student stays turned to the player while the line is spoken. Without audio a fixed
        // pause of 1.2 seconds takes its place, so the wave is still seen.
        if (Tech::FMOD::FMODController::IsInitialised())
            co_yield Tech::FMOD::FMODEvent::PlayOneShotWithAsset(AreaScope(),
                                                                 Engine::EnumKey(Rand::RandomItem(lines)));
        else
            co_yield 1.2f;
        if (_revertRotation && Alive()) {
            // The angles come out of the quaternion in radians and are converted to degrees for
            // the turn: 60 degrees about the y axis becomes about (0, 60, 0).
            glm::vec3 euler = glm::degrees(glm::eulerAngles(remembered));
            co_yield Tech::Vexel::Utility::PhysicalTwinerUtility::RotateTo(_student->SceneNode(), euler, 1.0f,
                                                                           Engine::EaseType::Linear);
        }
        // Started again from its beginning. The return that follows ends the watch, so the player
        // is greeted once per run and not each time they come near.
        StartSubBehaviour();
        co_return;
    }
}

Tech::Flow::Routine StudentIdle::RunSubBehaviourInternal() {
    while (true) {
        // Played at the start of each round, which also brings the student back from the wave
        // after a greeting. A missing student is skipped without ending the loop.
        if (auto* student = _student.Get(); student && !student->IsDeleted())
            student->PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
        co_yield SomeDelayBeforeNext();
    }
}

// ---- Talking ----

StudentSpeaking::StudentSpeaking(Areas::Area& areaScope, Student& speaker, Student& listener,
                                 Engine::Ref<RuntimeObjectCrowdSpot> spot)
    : StudentGreetingPlayer(areaScope, speaker, std::move(spot), true), _listener(&listener) {}

std::vector<const Client::Animation*> StudentSpeaking::CreateTalkingAnimationList() {
    return {&SpeechNeutral1, &SpeechNeutral2, &SpeechNeutral3, &SpeechExcited1};
}

namespace {
/// What classmates say to each other, in words the children are learning.
const std::vector<std::string>& ChatLines() {
    static const std::vector<std::string> lines{"Hello!",   "Let's play!",      "Look!",        "I like red!",
                                                "Wow!",     "One, two, three!", "What's that?", "Yes!",
                                                "My turn!", "Thank you!"};
    return lines;
}

/// Takes the bubble away when the talk ends, however it ends.
struct BubbleGuard {
    Engine::Ref<SpeechBubble> Bubble;
    // The guard is a local of the talking routine, so this runs when the routine returns and also
    // when its frame is destroyed during a wait, as when a greeting interrupts the talk.
    ~BubbleGuard() {
        if (Bubble && !Bubble->IsDeleted())
            Bubble->Delete();
    }
};
} // namespace

Tech::Flow::Routine StudentSpeaking::RunSubBehaviourInternal() {
    auto talking = CreateTalkingAnimationList();
    BubbleGuard guard;
    if (auto* area = AreaScope(); area && !area->IsDeleted()) {
        auto bubble = Engine::New<SpeechBubble>(*area);
        co_yield bubble->Load();
        // The guard takes the bubble only once it has loaded and the student is still there;
        // otherwise it is deleted here. The talk then goes on with animation alone.
        if (bubble->IsLoaded() && Alive())
            guard.Bubble = bubble;
        else if (!bubble->IsDeleted())
            bubble->Delete();
    }
    while (true) {
        // Both are looked up in each round, because either may have left during the pause. The
        // talk ends as soon as one of them is gone.
        auto* student = _student.Get();
        auto* listener = _listener.Get();
        if (!student || student->IsDeleted() || !listener || listener->IsDeleted())
            co_return;
        // Face the listener first: a turn plays its own clip, which would end the talk at once.
        glm::vec3 facing = student->FindLookAtRotation(listener->Position());
        // The rotation is found in degrees, while the quaternion is built from radians. The
        // routine waits for the turn to end before it picks a talking clip.
        co_yield student->LookAt(glm::quat(glm::radians(facing)), true, {});
        student = _student.Get();
        if (!student || student->IsDeleted() || !student->HasSceneNode())
            co_return;
        student->PlayAnimation(*Rand::RandomItem(talking), 0, {}, CrossfadeDuration);
        if (auto& bubble = guard.Bubble; bubble && !bubble->IsDeleted() && student->HasSceneNode()) {
            // The bubble is built and attached in the first round only. Later rounds change its
            // text and switch it on and off.
            if (!bubble->IsInstatiated()) {
                bubble->Instantiate();
                bubble->SetParent(*student, false);
            }
            bubble->SetLocalPosition({0, BubbleHeight, 0});
            bubble->SetText(Rand::RandomItem(ChatLines()));
            bubble->SetActive(true);
            // The bubble shows for this long and then hides, and the longer pause below follows
            // before the next line. It is checked again because it may be deleted while it is
            // showing.
            co_yield TalkSeconds;
            if (!bubble->IsDeleted())
                bubble->SetActive(false);
        }
        co_yield SomeDelayBeforeNext();
    }
}

// ---- Bench and wall ----

StudentSittingBench::StudentSittingBench(Areas::Area& areaScope, Student& student,
                                         Engine::Ref<RuntimeObject> seat)
    : StudentBehaviour(areaScope, student), _benchSeat(std::move(seat)) {}

Tech::Flow::Routine StudentSittingBench::StartInternal() {
    auto* student = _student.Get();
    if (!student || student->IsDeleted() || !student->IsInstatiated())
        co_return;
    student->SetActive(true);
    // Passes true where the standing behaviour passes false, so a seated student does cut the
    // walkable ground and others go around the seat.
    student->Controller().SetAsStatic(true);
    // Takes the exact position and rotation of the seat, as the sitting clip only fits there,
    // unlike the random ring used at a crowd spot.
    student->Controller().Warp(_benchSeat->Position(), _benchSeat->Rotation());
    student->SetLocalScale(_benchSeat->LocalScale());
    student->PlayAnimation(IdleSittingBench, 0, {}, CrossfadeDuration);
}

void StudentSittingBench::Stop() {
    // The sitting clip would otherwise go on after the student leaves the bench. A student that is
    // deleted or has no scene node is skipped, but the base class still stops.
    if (auto* student = _student.Get(); student && !student->IsDeleted() && student->HasSceneNode())
        student->PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
    StudentBehaviour::Stop();
}

StudentLeaningWall::StudentLeaningWall(Areas::Area& areaScope, Student& student,
                                       Engine::Ref<RuntimeObject> place)
    : StudentBehaviour(areaScope, student), _leaningSpot(std::move(place)) {}

std::vector<const Client::Animation*> StudentLeaningWall::CreateLeaningAnimationList() {
    return {&IdleLeaningWall, &IdleLeaningWall2};
}

Tech::Flow::Routine StudentLeaningWall::StartInternal() {
    auto* student = _student.Get();
    if (!student || student->IsDeleted() || !student->IsInstatiated())
        co_return;
    student->SetActive(true);
    // Set up like the bench: the student blocks the ground and takes the position, rotation and
    // scale of the marked place.
    student->Controller().SetAsStatic(true);
    student->Controller().Warp(_leaningSpot->Position(), _leaningSpot->Rotation());
    student->SetLocalScale(_leaningSpot->LocalScale());
    // One of the two clips is drawn at each start and held until Stop. The list is a temporary,
    // but it holds pointers to lasting clips, so the chosen one outlives it.
    student->PlayAnimation(*Rand::RandomItem(CreateLeaningAnimationList()), 0, {}, CrossfadeDuration);
}

void StudentLeaningWall::Stop() {
    // Returns the student to the default clip before the base class stops, so that the next
    // behaviour does not begin from the leaning pose.
    if (auto* student = _student.Get(); student && !student->IsDeleted() && student->HasSceneNode())
        student->PlayAnimation(ActorAnimations::Default(), 0, {}, CrossfadeDuration);
    StudentBehaviour::Stop();
}

} // namespace Client::Physicals::StudentActivities
