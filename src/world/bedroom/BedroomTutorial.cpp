#include "world/bedroom/BedroomTutorial.h"

#include "world/bedroom/FittingScreen.h"
#include "world/bedroom/WardrobeCloset.h"
#include "world/trail/TutorialFlags.h"

#include "world/actors/ActorController.h"
#include "world/areas/AllAreas.h"
#include "world/cameras/Cinecamera.h"
#include "world/player/Player.h"
#include "world/player/PlayerOutfitsOwn.h"

#include "AreaTables.h"
#include "activities/ActivityHost.h"
#include "activities/TutorialHand.h"
#include "assets/Common.h"

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <glm/geometric.hpp>

namespace Client::Areas::Tutorials {

using Activities::ActivityHost;
using Activities::TutorialSequence;
using Activities::UITutorial;
using Tech::Fernwick::InGameFlags;
using Tech::Flow::Routine;

namespace {

Engine::Weak<BedroomTutorial>& TheTutorial() {
    static Engine::Weak<BedroomTutorial> tutorial;
    return tutorial;
}

Engine::SceneObject* FindInScene(Bedroom& bedroom, std::string_view root, std::string_view path) {
    if (auto* scene = bedroom.LoadedScene())
        for (auto* object : scene->RootObjects())
            if (object->Name() == root)
                return path.empty() ? object : object->Find(path);
    return nullptr;
}

CharacterCustomization::WardrobeCloset* Closet(Bedroom& bedroom) {
    for (const auto& physical : bedroom.Physicals())
        if (auto* closet = dynamic_cast<CharacterCustomization::WardrobeCloset*>(physical.Get()))
            return closet;
    return nullptr;
}

bool FittingScreenShown() {
    return Tech::Vexel::ScreenManager::GetScreen<CharacterCustomization::FittingScreen>() != nullptr;
}

} // namespace

BedroomTutorial::BedroomTutorial(Bedroom& bedroom) : UITutorialSpots(bedroom) {}

Engine::Ref<BedroomTutorial> BedroomTutorial::StartIn(Bedroom& bedroom) {
    if (!Area::IsHomeEdition())
        return nullptr;
    auto tutorial = Engine::New<BedroomTutorial>(bedroom);
    MonkeyInstructions::TryAdd(*tutorial, bedroom);
    TappingSequence::Add(*tutorial, bedroom, TappingSequence::Target::Wardrobe);
    TappingSequence::Add(*tutorial, bedroom, TappingSequence::Target::Door);
    TappingSequence::Add(*tutorial, bedroom, TappingSequence::Target::WardrobeToBuy);
    TheTutorial() = Engine::Weak<BedroomTutorial>(tutorial.Get());
    auto loading = tutorial->StartLoading();
    Engine::Weak<BedroomTutorial> weak(tutorial.Get());
    loading->Deleted.Add(tutorial.Get(), [weak](Tech::Flow::Transient&) {
        if (auto t = weak.Lock(); t && !t->IsDeleted())
            UITutorial::Instantiate(t.Get());
    });
    // The door out ends its lesson as the child goes, before the room and its tutorial go.
    Area::ContentLeaving().Add(tutorial.Get(), [weak](Area& area) {
        auto t = weak.Lock();
        if (!t || area.AreaName() != AreaNames::Bedroom)
            return;
        for (const auto& sequence : t->SequenceList)
            if (auto* tapping = dynamic_cast<TappingSequence*>(sequence.Get());
                tapping && tapping->Which() == TappingSequence::Target::Door)
                tapping->MarkDone();
        if (auto* running = dynamic_cast<TappingSequence*>(t->SequenceCurrent.Get());
            running && running->Which() == TappingSequence::Target::Door)
            running->MarkDone();
        if (auto* welcome = dynamic_cast<MonkeyInstructions*>(t->SequenceCurrent.Get()))
            welcome->ReleasePlayer();
    });
    return tutorial;
}

BedroomTutorial* BedroomTutorial::Current() { return TheTutorial().Get(); }

void BedroomTutorial::AddOpeningWardrobeToBuy() {
    if (auto* bedroom = dynamic_cast<Bedroom*>(&GetScope()))
        TappingSequence::Add(*this, *bedroom, TappingSequence::Target::WardrobeToBuy);
    NextSequence();
}

// The welcome.

MonkeyInstructions::MonkeyInstructions(UITutorial& tutorial, Bedroom& bedroom)
    : TutorialPhysicalMonkeySequence(tutorial, bedroom), _bedroom(&bedroom),
      _didWelcome(TutorialFlags::IsSet(InGameFlags::MonkeyInstructions_MonkeyDidWelcome)) {
    auto& place = Generated::BedroomAreaData::Global::Get().MonkeyInstructions_Monkey->Transform;
    auto& start = bedroom.NewSceneNode("MonkeyInstructions_Monkey");
    start.GetTransform().SetPosition(place.Position);
    start.GetTransform().SetRotation(place.Rotation);
    _start = Engine::Weak<Engine::SceneObject>(&start);
}

bool MonkeyInstructions::TryAdd(UITutorial& tutorial, Bedroom& bedroom) {
    HasBeenAdded = _isFirstTime;
    if (!_isFirstTime)
        return false;
    tutorial.AddSequence(Engine::New<MonkeyInstructions>(tutorial, bedroom));
    _isFirstTime = false;
    return true;
}

const Engine::Transform& MonkeyInstructions::MonkeyInitialPosition() const {
    auto start = _start.Lock();
    if (!start)
        throw Engine::InvalidOperationError("The monkey's place in the bedroom is gone");
    return start->GetTransform();
}

Routine MonkeyInstructions::Await() {
    co_yield TutorialPhysicalMonkeySequence::Await();
    while (auto* player = Physicals::Player::Current()) {
        if (!player->IsMoving())
            break;
        co_yield nullptr;
    }
    // The welcome starts once the child is awake in the room, not under the film's white.
    while (IntroIsCurrent && IntroIsCurrent())
        co_yield nullptr;
    while (FittingScreenShown())
        co_yield nullptr;
}

Routine MonkeyInstructions::Begin() {
    co_yield TutorialPhysicalMonkeySequence::Begin();
    auto bedroom = _bedroom.Lock();
    if (!bedroom)
        co_return;
    auto [loading, lines] = Activities::Tutorial::MonkeyScriptData::LoadJSON(
        Engine::EnumKey(Client::Assets::Common::Data::GeneralGWMonkeyScript), *bedroom);
    co_yield loading;
    // The child walks to where the monkey can greet it and then stands still for the welcome.
    auto& spot = Generated::BedroomAreaData::Global::Get().MonkeyInstructions_Player->Transform;
    Engine::Ref<Tech::Flow::Transient> walk;
    auto* player = Physicals::Player::Current();
    if (player && player->GetActorController()) {
        if (auto journey = player->GetActorController()->WalkToWorldPoint(spot.Position))
            walk = journey;
        player->GetActorController()->DenialOfMoving = true;
        _lockedPlayer = true;
    }
    // The welcome's own view takes over from the one the room was shown in.
    if (const auto& shot = Generated::BedroomAreaData::Global::Get().MonkeyInstructions_PlayerCamera)
        _camera = Engine::New<Cinecameras::Cinecamera>(*bedroom, "Monkey Instruction Camera", *shot,
                                                       Enums::LerpMode::Smooth);
    if (walk)
        co_yield walk;
    // Facing the monkey's place, where it will stand.
    if (player = Physicals::Player::Current(); player && player->IsInstatiated())
        player->LookAt(MonkeyInitialPosition().Position(), true);
    co_yield MonkeyEnters();
    co_yield MonkeySpeaks(lines, {_didWelcome ? 5 : 4});
    co_yield MonkeyExits();
    if (auto camera = std::move(_camera); camera && !camera->IsDeleted())
        camera->Delete(Enums::LerpMode::Smooth);
    ReleasePlayer();
    if (!_didWelcome) {
        TutorialFlags::MarkDone(InGameFlags::MonkeyInstructions_MonkeyDidWelcome);
        _didWelcome = true;
    }
    bedroom->SetLocked(false);
}

Routine MonkeyInstructions::WalkMonkey(glm::vec3 from, glm::vec3 to) {
    if (!PhysicalMonkey || !PhysicalMonkey->IsInstatiated())
        co_return;
    auto& monkey = PhysicalMonkey->SceneNode();
    monkey.GetTransform().SetPosition(from);
    glm::vec3 along = to - from;
    along.y = 0;
    if (glm::length(along) > 0.001f)
        monkey.GetTransform().SetRotation(Engine::Transform::LookRotation(glm::normalize(along)));
    if (auto* animator = PhysicalMonkey->Animator(); animator && animator->HasParameter("WalkSpeed"))
        animator->SetFloat("WalkSpeed", 1.0f);
    Engine::TweenOptions walk;
    walk.Time = 1.4f;
    walk.Ease = Engine::EaseType::Linear;
    Engine::Tweener::MoveTo(monkey, to, walk);
    co_yield walk.Time;
    if (auto* animator = PhysicalMonkey->Animator(); animator && animator->HasParameter("WalkSpeed"))
        animator->SetFloat("WalkSpeed", 0.0f);
}

Routine MonkeyInstructions::MonkeyEnters() {
    auto bedroom = _bedroom.Lock();
    if (!bedroom)
        co_return;
    // In by the door to the world, to its place, and a wave.
    glm::vec3 door = MonkeyInitialPosition().Position();
    if (auto* doorway = bedroom->GetDoorwayToArea(AreaNames::World))
        door = doorway->ExitPoint;
    glm::vec3 place = MonkeyInitialPosition().Position();
    co_yield WalkMonkey(door, place);
    if (PhysicalMonkey && PhysicalMonkey->IsInstatiated()) {
        if (auto* player = Physicals::Player::Current()) {
            glm::vec3 along = player->Position() - place;
            along.y = 0;
            if (glm::length(along) > 0.001f)
                PhysicalMonkey->SceneNode().GetTransform().SetRotation(
                    Engine::Transform::LookRotation(glm::normalize(along)));
        }
        if (auto* animator = PhysicalMonkey->Animator(); animator && animator->HasParameter("Wave"))
            animator->SetTrigger("Wave");
    }
    co_yield 800;
}

Routine MonkeyInstructions::MonkeyExits() {
    auto bedroom = _bedroom.Lock();
    if (!bedroom || !PhysicalMonkey || !PhysicalMonkey->IsInstatiated())
        co_return;
    glm::vec3 door = PhysicalMonkey->Position();
    if (auto* doorway = bedroom->GetDoorwayToArea(AreaNames::World))
        door = doorway->ExitPoint;
    co_yield WalkMonkey(PhysicalMonkey->Position(), door);
    PhysicalMonkey->SetActive(false);
}

void MonkeyInstructions::ReleasePlayer() {
    // A welcome stopped half-way frees the child all the same.
    if (_lockedPlayer)
        if (auto* player = Physicals::Player::Current(); player && player->GetActorController())
            player->GetActorController()->DenialOfMoving = false;
    _lockedPlayer = false;
}

void MonkeyInstructions::Cleanup() {
    TutorialPhysicalMonkeySequence::Cleanup();
    // The overlay was held back for the welcome; the wardrobe, when open, keeps it to itself.
    const bool fitting = ActivityHost::FittingScreenOpen && ActivityHost::FittingScreenOpen();
    if (fitting)
        CharacterCustomization::FittingScreen::NextDisplayMode() = ActivityHost::CommonUIMain;
    else if (ActivityHost::SetCommonUIDisplayMode)
        ActivityHost::SetCommonUIDisplayMode(ActivityHost::CommonUIMain, true, false, true);
    for (auto* camera : {&_camera, &CornerViewCamera})
        if (auto gone = std::move(*camera); gone && !gone->IsDeleted())
            gone->Delete(Enums::LerpMode::Smooth);
    ReleasePlayer();
    if (auto bedroom = _bedroom.Lock(); bedroom && !bedroom->IsDeleted())
        bedroom->SetLocked(false);
    if (auto start = _start.Lock())
        Engine::SceneObject::Destroy(*start);
}

// The tapping lessons.

namespace {

InGameFlags FlagOf(TappingSequence::Target target) {
    switch (target) {
    case TappingSequence::Target::Wardrobe: return InGameFlags::BedroomTutorial_DidOpenWardrobe;
    case TappingSequence::Target::Door: return InGameFlags::BedroomTutorial_DidExitBedroom;
    case TappingSequence::Target::WardrobeToBuy: return InGameFlags::FittingTutorial_DidBuyOutfit;
    }
    throw Engine::InvalidArgumentError("A bedroom lesson without a case");
}

/// Some garment of the catalogue costs at least 1 and at most the child's coins and is not
/// the child's yet.
bool CanPurchaseSomething() {
    auto flags = TutorialFlags::Store();
    int32_t coins = flags ? flags->GetValue(InGameFlags::Coins, 0) : 0;
    auto* owned = Client::Physicals::PlayerOutfitsOwn::Instance();
    return owned && owned->CanPurchaseSomething(coins);
}

} // namespace

TappingSequence::TappingSequence(UITutorial& tutorial, Bedroom& bedroom, Target target)
    : TutorialSequence(tutorial, bedroom), _bedroom(&bedroom), _target(target) {}

bool TappingSequence::Add(UITutorial& tutorial, Bedroom& bedroom, Target target) {
    if (TutorialFlags::IsSet(FlagOf(target)) && !AlwaysShowTutorial())
        return false;
    for (const auto& queued : tutorial.SequenceList)
        if (auto* tapping = dynamic_cast<TappingSequence*>(queued.Get());
            tapping && tapping->_target == target)
            return false;
    tutorial.AddSequence(Engine::New<TappingSequence>(tutorial, bedroom, target));
    return true;
}

Engine::SceneObject* TappingSequence::TargetObject() const {
    auto bedroom = _bedroom.Lock();
    if (!bedroom)
        return nullptr;
    if (_target == Target::Door)
        return FindInScene(*bedroom, "DoorwayToWorldObj", "");
    return FindInScene(*bedroom, "Bedroom", "Wardrobe");
}

bool TappingSequence::Done() const {
    if (_used)
        return true;
    return _target == Target::WardrobeToBuy &&
           TutorialFlags::IsSet(InGameFlags::FittingTutorial_DidBuyOutfit);
}

void TappingSequence::MarkDone() {
    _used = true;
    TutorialFlags::MarkDone(FlagOf(_target));
}

Routine TappingSequence::Await() {
    co_yield GeneralDelay;
    while (FittingScreenShown() || (_target == Target::WardrobeToBuy && !CanPurchaseSomething()))
        co_yield nullptr;
}

Routine TappingSequence::Begin() {
    auto bedroom = _bedroom.Lock();
    if (!bedroom)
        co_return;
    Engine::Subscription pressed, used;
    auto* closet = Closet(*bedroom);
    Engine::Weak<TappingSequence> self(this);
    if (closet && _target != Target::Door) {
        // A tap on the wardrobe takes the hand away; opening it is what the lesson wanted.
        pressed = closet->OnPreInteract.Add(this, [self](Physicals::Actor&) {
            if (auto s = self.Lock(); s && s->_tapping && !s->_tapping->IsDeleted())
                s->_tapping->Delete();
        });
        if (_target == Target::Wardrobe)
            used = closet->OnInteract.Add(this, [self](Physicals::Actor&) {
                if (auto s = self.Lock())
                    s->_used = true;
            });
    }
    while (!Done() && !IsInterrupted()) {
        auto* target = TargetObject();
        auto* tutorial = Tutorial();
        // Only while the world's screen is alone; another screen over it keeps the hand away.
        if (target && tutorial && tutorial->Hand && Tech::Vexel::ScreenManager::Count() < 2) {
            _tapping =
                tutorial->Hand->Gesture(Activities::GestureType::Tapping, *target, nullptr, false, false);
            while (_tapping && !_tapping->IsDeleted() && !Done() && Tech::Vexel::ScreenManager::Count() < 2)
                co_yield nullptr;
            if (_tapping && !_tapping->IsDeleted())
                _tapping->Delete();
        }
        for (int waited = 0; waited < 5000 && !Done(); waited += 100)
            co_yield 100;
    }
    if (closet && !closet->IsDeleted()) {
        closet->OnPreInteract.Remove(pressed);
        closet->OnInteract.Remove(used);
    }
}

Routine TappingSequence::End() {
    if (_target != Target::WardrobeToBuy)
        TutorialFlags::MarkDone(FlagOf(_target));
    co_return;
}

} // namespace Client::Areas::Tutorials
