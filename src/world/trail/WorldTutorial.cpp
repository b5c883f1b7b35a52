/*
 * Runs two lessons of the hub world: tapping the trail to walk, and tapping the first answer of a
 * dialogue. Each is a sequence whose Await holds until the situation fits, whose Begin shows the
 * hand and whose End records the flag that keeps Add from queueing it again. In the walking
 * lesson, events drive the hint: a journey, a held tap, a pushed screen or a dialogue removes it,
 * and the end of these brings it back through CreateTapping. Begin meanwhile polls until the
 * player has left the fountain area.
 */
#include "world/trail/WorldTutorial.h"

#include "world/actors/ActorController.h"
#include "world/actors/Journey.h"
#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/crowd/StudentManager.h"
#include "world/player/Player.h"
#include "world/player/PlayerController.h"
#include "world/player/TappingCircle.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/ScopedDialogue.h"
#include "world/students/Student.h"
#include "world/trail/BreadCrumbs.h"
#include "world/trail/TutorialFlags.h"

#include "AreaTables.h"
#include "activities/TutorialHand.h"
#include "app/widgets/DialogueHud.h"
#include "layouts/WorldDialogue.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"

#include <glm/geometric.hpp>

namespace Client::Areas::Tutorials {

using Activities::TutorialSequence;
using Activities::UITutorial;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;
using Tech::Flow::Transient;

namespace {

// Clears the caller's reference as well, so a later test for null is enough.
void DeleteIfAlive(Engine::Ref<Transient>& transient) {
    if (transient && !transient->IsDeleted())
        transient->Delete();
    transient = nullptr;
}

// Answers null until the player is instantiated and has a scene node, so callers do not ask a
// half-built player for its position.
Physicals::Player* ThePlayer() {
    auto* player = Physicals::Player::Current();
    return player && player->IsInstatiated() && player->HasSceneNode() ? player : nullptr;
}

} // namespace

WorldTutorial::WorldTutorial(Tech::Vexel::Scope& scope) : UITutorialSpots(scope) {}

void WorldTutorial::Install() {
    // Fills the factory slot of World; the tutorial itself is built when that function is called.
    World::MakeTutorial() = [](World& world) -> Engine::Ref<Tech::Vexel::Physical> {
        return Engine::New<WorldTutorial>(world);
    };
}

void WorldTutorial::PostInstantiate() {
    UITutorialSpots::PostInstantiate();
    // The lesson has to be queued before NextSequence, which otherwise would not find it. Add may
    // refuse, and NextSequence is called all the same.
    TappingToWalk::Add(*this, GetScope());
    NextSequence();
}

// If the scope is not a World, _world stays empty and the mark made by PauseByInteruption is tied
// to no owner.
TappingToWalk::TappingToWalk(UITutorial& tutorial, Tech::Vexel::Scope& scope)
    : TutorialSequence(tutorial, scope), _world(dynamic_cast<World*>(&scope)) {}

// Returns false and queues nothing when the lesson is done, is already in the tutorial, or this is
// not the home edition.
bool TappingToWalk::Add(UITutorial& tutorial, Tech::Vexel::Scope& scope) {
    if (TutorialFlags::IsSet(InGameFlags::WorldTutorial_DidTapToWalk) ||
        tutorial.ContainsSequence(typeid(TappingToWalk)) || !Area::IsHomeEdition())
        return false;
    tutorial.AddSequence(Engine::New<TappingToWalk>(tutorial, scope));
    return true;
}

glm::vec3 TappingToWalk::FountainAreaCentre() {
    return Generated::WorldAreaData::OnBoarding::Get().FountainAreaCentre->Position();
}

// The edge of the range counts as near, and a missing player counts as away, which also ends the
// loop in Begin.
bool TappingToWalk::PlayerNear() const {
    auto* player = ThePlayer();
    return player && glm::distance(player->Position(), FountainAreaCentre()) <= AreaRange;
}

bool TappingToWalk::HintShowing() const { return _tapping && !_tapping->IsDeleted(); }

namespace {
// Weak, so the static neither keeps a finished lesson alive nor dangles once it is gone.
Engine::Weak<TappingToWalk>& RunningLesson() {
    static Engine::Weak<TappingToWalk> lesson;
    return lesson;
}
} // namespace

bool TappingToWalk::HintShown() {
    auto* lesson = RunningLesson().Get();
    return lesson && lesson->HintShowing();
}

Routine TappingToWalk::Await() {
    for (;;) {
        auto* manager = AreaManager::Instance();
        auto* area = manager ? manager->Current() : nullptr;
        if (area && area->AreaName() == AreaNames::World && PlayerNear())
            co_return;
        co_yield nullptr;
    }
}

void TappingToWalk::DeleteTapping() { DeleteIfAlive(_tapping); }

// Puts the circle on the middle visible crumb, index 2 of 5 or 3 of 6, and points the hand at it.
// Does nothing while there are no crumbs or no hand.
void TappingToWalk::CreateTappingForReal() {
    auto* trail = BreadCrumbs::Instance();
    auto* tutorial = Tutorial();
    if (!trail || trail->VisibleCrumbs.empty() || !tutorial || !tutorial->Hand)
        return;
    const auto& crumb = *trail->VisibleCrumbs[trail->VisibleCrumbs.size() / 2];
    auto circle = UIs::TappingCircle::Spawn(glm::vec3(0.0f), true);
    if (!circle)
        return;
    circle->SetPosition(crumb.Position);
    _tappingCircle = circle;
    _tapping =
        tutorial->Hand->Gesture(Activities::GestureType::Tapping, circle->SceneNode(), nullptr, true, false);
    // The circle goes whenever the gesture goes, so deleting _tapping clears both. The weak
    // reference covers a circle that ended earlier.
    Engine::Weak<Transient> weakCircle(circle.Get());
    _tapping->Deleted.Add(this, [weakCircle](Transient&) {
        if (auto* alive = weakCircle.Get(); alive && !alive->IsDeleted())
            alive->Delete();
    });
}

// The single way back to a hint after a walk, a hold or an interruption. It decides whether to
// show one now, later or not at all.
void TappingToWalk::CreateTapping() {
    auto* tutorial = Tutorial();
    if (!tutorial || !tutorial->IsActive())
        return;
    // Outside the area the lesson is over. Begin waits on both the gesture and the journey, so
    // both are deleted to let its loop reach the distance test.
    if (!PlayerNear()) {
        DeleteTapping();
        DeleteIfAlive(_journey);
        return;
    }
    // While the interruption mark lives no hint appears; ResumeByInteruption calls here again
    // after removing it.
    if (_interuption && !_interuption->IsDeleted())
        return;
    auto* trail = BreadCrumbs::Instance();
    // With fewer than three crumbs, or while one is not yet at its full size of 1, the trail is
    // still being laid and the middle crumb would be a poor target.
    bool settling = !trail || trail->VisibleCrumbs.size() < 3 ||
                    std::ranges::any_of(trail->VisibleCrumbs, [](const auto& c) { return c->Size != 1; });
    if (!settling) {
        CreateTappingForReal();
        return;
    }
    // The lesson may be gone by the time the schedule fires, hence the weak reference.
    Engine::Weak<TappingToWalk> self(this);
    tutorial->NewScheduleOnce(1000, [self] {
        if (auto* s = self.Get())
            s->CreateTappingForReal();
    });
}

void TappingToWalk::DismissByWalking(Transient& journey) {
    DeleteTapping();
    // A new journey can replace one that is still running. Its handler is removed so that the end
    // of the old walk does not bring the hint back during the new one.
    if (_journey && !_journey->IsDeleted())
        _journey->Deleted.Remove(_journeyEnded);
    _journey = Engine::Ref<Transient>(&journey);
    _journeyEnded = journey.Deleted.Add(this, [this](Transient&) { CreateTapping(); });
}

void TappingToWalk::DismissByHolding(Transient& holding) {
    DeleteTapping();
    // As with journeys, a replaced hold must not bring back the hint when it ends.
    if (_holdingTap && !_holdingTap->IsDeleted())
        _holdingTap->Deleted.Remove(_holdEnded);
    _holdingTap = Engine::Ref<Transient>(&holding);
    _holdEnded = holding.Deleted.Add(this, [this](Transient&) { CreateTapping(); });
}

void TappingToWalk::PauseByInteruption() {
    // With more than one screen counted, neither pause nor resume acts, so closing one of several
    // stacked screens does not bring the hint back early.
    if (Tech::Vexel::ScreenManager::Count() > 1)
        return;
    DeleteTapping();
    // A pause while already paused (an area left from another) replaces the mark: one lives.
    DeleteIfAlive(_interuption);
    _interuption = Engine::New<Transient>("world tutorial interruption");
    if (auto world = _world.Lock())
        world->SetDependant(*_interuption);
}

void TappingToWalk::ResumeByInteruption() {
    if (Tech::Vexel::ScreenManager::Count() > 1)
        return;
    // A finish without a matching pause is ignored, so it cannot add a second hint.
    if (!_interuption)
        return;
    // The mark has to go first, since CreateTapping returns while it lives.
    DeleteIfAlive(_interuption);
    CreateTapping();
}

void TappingToWalk::SetBotsIgnoreRaycast(bool ignore) {
    auto* manager = AreaManager::Instance();
    auto* students = Physicals::StudentManager::Of(manager ? manager->Current() : nullptr);
    if (!students)
        return;
    // Affects the students present at the time of the call. Begin switches this on and, after its
    // loop, off again.
    for (const auto& bot : students->AllStudents())
        if (bot && !bot->IsDeleted())
            bot->SetIgnoreRaycast(ignore);
}

// Reached from the end of Begin and from the tutorial's deletion, so the flag makes the second
// call do nothing. The screen events are static and their handlers capture this, so they have to
// be removed when the tutorial goes before Begin has finished.
void TappingToWalk::Unsubscribe() {
    if (!_subscribed)
        return;
    _subscribed = false;
    Tech::Vexel::ScreenManager::OnScreenPushed().Remove(_pushed);
    Tech::Vexel::ScreenManager::OnScreenPopped().Remove(_popped);
    if (auto* dialogues = Dialogue::DialogueManager::Instance()) {
        dialogues->OnDialogueStarted.Remove(_dialogueStarted);
        dialogues->OnDialogueFinished.Remove(_dialogueFinished);
    }
}

Routine TappingToWalk::Begin() {
    auto* tutorial = Tutorial();
    if (!tutorial)
        co_return;
    RunningLesson() = Engine::Weak<TappingToWalk>(this);
    // A hidden tutorial lets the circle finish its beat and stop.
    Engine::Weak<TappingToWalk> self(this);
    _circleStopper = tutorial->GetScope().NewTimer(1, true);
    _circleStopper->Elapsed.Add(this, [this] {
        auto* t = Tutorial();
        if (t && !t->IsActive())
            if (auto* circle = dynamic_cast<UIs::TappingCircle*>(_tappingCircle.Get()))
                circle->End = true;
    });
    CreateTapping();
    SetBotsIgnoreRaycast(true);
    auto* player = ThePlayer();
    auto* controller = player ? player->GetPlayerController() : nullptr;
    if (controller) {
        _walking =
            controller->OnJourneyCreated.Add(this, [this](Physicals::Journey& j) { DismissByWalking(j); });
        _holding = controller->OnHoldToMoveStarted.Add(this, [this](Transient& t) { DismissByHolding(t); });
    }
    _subscribed = true;
    _pushed = Tech::Vexel::ScreenManager::OnScreenPushed().Add(this, [this] { PauseByInteruption(); });
    _popped = Tech::Vexel::ScreenManager::OnScreenPopped().Add(this, [this] { ResumeByInteruption(); });
    if (auto* dialogues = Dialogue::DialogueManager::Instance()) {
        _dialogueStarted = dialogues->OnDialogueStarted.Add(
            this, [this](Stories::DialogueSequence&) { PauseByInteruption(); });
        _dialogueFinished = dialogues->OnDialogueFinished.Add(
            this, [this](Stories::DialogueSequence&) { ResumeByInteruption(); });
    }
    tutorial->Deleted.Add(this, [this](Transient&) { Unsubscribe(); });
    // Alternates between waiting for the hint to go and for the walk to end, then tests the
    // distance. The extra yields matter when both are absent, as during a pause: without them the
    // loop would spin and never give up control.
    while (PlayerNear()) {
        while (_tapping && !_tapping->IsDeleted())
            co_yield nullptr;
        co_yield nullptr;
        while (_journey && !_journey->IsDeleted())
            co_yield nullptr;
        co_yield nullptr;
    }
    Unsubscribe();
    if (controller && !controller->IsDeleted()) {
        controller->OnJourneyCreated.Remove(_walking);
        controller->OnHoldToMoveStarted.Remove(_holding);
    }
    DeleteTapping();
    if (_circleStopper && !_circleStopper->IsDeleted())
        _circleStopper->Delete();
    SetBotsIgnoreRaycast(false);
}

Routine TappingToWalk::End() {
    TutorialFlags::MarkDone(InGameFlags::WorldTutorial_DidTapToWalk);
    co_return;
}

// Returns null when the lesson is done or already queued, otherwise the new sequence.
Engine::Ref<StartingStorybookWithSquirrel> StartingStorybookWithSquirrel::Add(UITutorial& tutorial,
                                                                              Tech::Vexel::Scope& scope) {
    if (TutorialFlags::IsSet(InGameFlags::WorldTutorial_DidStartStorybookWithSquirrel) ||
        tutorial.ContainsSequence(typeid(StartingStorybookWithSquirrel)))
        return nullptr;
    auto sequence = Engine::New<StartingStorybookWithSquirrel>(tutorial, scope);
    tutorial.AddSequence(sequence);
    return sequence;
}

namespace {
// Follows the chain from the dialogue to its layout and answers null at the first missing link or
// while the first button is hidden. The pointer belongs to the HUD, so Begin asks anew instead of
// keeping one from Await.
const Layouts::World::UI::HUD::HUDLayout* ShownAnswers() {
    auto* dialogues = Dialogue::DialogueManager::Instance();
    auto* dialogue = dialogues ? dialogues->Dialogue() : nullptr;
    auto* hud = dialogue ? dialogue->HUD() : nullptr;
    if (!hud || !hud->Layout())
        return nullptr;
    auto first = hud->Layout()->Response1Button.Lock();
    return first && first->Owner().ActiveInHierarchy() ? &*hud->Layout() : nullptr;
}
} // namespace

Routine StartingStorybookWithSquirrel::Await() {
    while (!ShownAnswers())
        co_yield nullptr;
}

Routine StartingStorybookWithSquirrel::Begin() {
    auto* tutorial = Tutorial();
    const auto* layout = ShownAnswers();
    if (!tutorial || !tutorial->Hand || !layout)
        co_return;
    tutorial->MakeMeOnTopOfEverything();
    auto expected = layout->Response1Button.Lock();
    _tapping = tutorial->Hand->Gesture2DWithOffset(Activities::GestureType::Tapping, expected->Owner(),
                                                   glm::vec3(10, 0, 0), nullptr, true);
    // Buttons are held weakly because the answers may close before the handlers are removed.
    std::vector<std::pair<Engine::Weak<Engine::UI::Button>, Engine::Subscription>> listeners;
    auto* scope = SequenceScope();
    for (const auto& weak : layout->ResponseButtons) {
        auto button = weak.Lock();
        if (!button)
            continue;
        if (button.Get() == expected.Get()) {
            listeners.emplace_back(weak, button->OnClick.Add(this, [this] { DeleteIfAlive(_tapping); }));
        } else {
            // A different answer ends this run as interrupted and asks for a fresh sequence, which
            // waits for answers to be shown again. Add can still refuse it.
            listeners.emplace_back(weak, button->OnClick.Add(this, [this, scope] {
                DeleteIfAlive(_tapping);
                SetIsInterrupted(true);
                if (auto* t = Tutorial(); t && scope)
                    Add(*t, *scope);
            }));
        }
    }
    tutorial->Hand->SetRotation(glm::vec3(0, 0, 90));
    while (_tapping && !_tapping->IsDeleted())
        co_yield nullptr;
    // The hand belongs to the tutorial and TappingToWalk uses it too, so the turn made for this
    // button is undone.
    tutorial->Hand->SetRotation(glm::vec3(0, 0, 0));
    for (auto& [weak, subscription] : listeners)
        if (auto button = weak.Lock())
            button->OnClick.Remove(subscription);
    co_yield 1000;
}

Routine StartingStorybookWithSquirrel::End() {
    TutorialFlags::MarkDone(InGameFlags::WorldTutorial_DidStartStorybookWithSquirrel);
    co_return;
}

} // namespace Client::Areas::Tutorials
