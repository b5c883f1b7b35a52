/*
 * Runs the fishing game as one coroutine, from loading the hole to handing the child back to the
 * world. A round spawns pelicans and fish, opens a question, gives the child control and then
 * waits until the asking pelican is fed. Meanwhile the fishing control's hook event enters through
 * HandleFishHooked, which judges the fish, records the answer and starts its flight; callbacks
 * from that flight move the camera and update the score or free the other fish. The managers are
 * created before content loads and receive their words after it. Deleting the activity at any
 * point undoes its hold on the child and the camera.
 */
#include "activities/fishing/FishingActivity.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/fishing/Bait.h"
#include "activities/fishing/Bubble.h"
#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishKinds.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/FishingControl.h"
#include "activities/fishing/FishingHUD.h"
#include "activities/fishing/FishingOtter.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"

#include "app/animation/Animation.h"
#include "world/actors/ActorController.h"
#include "world/actors/Effect.h"
#include "world/cameras/Cinecamera.h"
#include "world/npcs/Animals.h"
#include "world/player/Player.h"

#include "services/accounts/Analytics.h"

#include "SoundKeys.h"
#include "assets/Common.h"

#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

#include "framework/scene/GameCanvas.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Client::Activities::Fishing {

using GameWorld::Learning::Core::Elements::LearningElementRef;
using Sfx = Client::FMOD::Banks::Fishing::sfx::Activities::Fishing;
using Tech::Fernwick::InteractiveWorldObserver;

namespace {
/// Screen pixels from the middle of a fish or a pelican within which a tap reaches it: fish
/// swim past each other, and a small finger means the one it is closest to.
constexpr float TapReach = 110.0f;
constexpr float PullCameraSeconds = 1.5f;
constexpr float DefaultCameraSeconds = 1.0f;
} // namespace

// Rounds count from zero. Of six rounds, 0 is the first, 5 the last, and 4 and 5 skip spawning; so
// round 0 brings three pelicans, rounds 1 to 3 bring one each, and six pelicans serve six rounds.
FishingActivity::RoundState FishingActivity::FindRoundState(int32_t currentRound, int32_t totalRounds) {
    return {currentRound == 0, currentRound == totalRounds - 1, currentRound >= totalRounds - 2};
}

Engine::EnumKey FishingActivity::SmokePuff() {
    return Engine::EnumKey(Client::Assets::Common::Effects::DustPuff);
}

// The handler may run after a normal finish as well as after a quit, so GiveBackTheWorld guards
// itself with a flag.
FishingActivity::FishingActivity(const ActivityBlueprint& blueprint) : ActivityMainLoopCustomArea(blueprint) {
    // Quitting at any moment gives the world back.
    Deleted.Add(this, [this](Tech::Flow::Transient&) { GiveBackTheWorld(); });
}

// An undefined area falls back to the world's own hole, so callers can read cameras and variant
// settings before a hole is selected.
const FishingAreaDetail& FishingActivity::AreaDetail() const {
    return FishingActivityVariantCollection::Get(SelectedAreaName == Areas::AreaNames::Undefined
                                                     ? Areas::AreaNames::FishingHole_World
                                                     : SelectedAreaName);
}

void FishingActivity::PlayOneShot(Engine::EnumKey soundEvent) {
    ActivityMainLoopCustomArea::PlayOneShot(soundEvent, "FishingGameVariations");
}

void FishingActivity::PlayOneShot(Sfx sound) { PlayOneShot(Engine::EnumKey(Client::FMOD::SoundKey(sound))); }

// An empty key registers nothing and gives an empty reference. The map entry is held by reference,
// so a missing or deleted master is replaced in place, and asking twice for a living one returns
// the same object.
Engine::Ref<Physicals::Effect> FishingActivity::InitializeEffect(Engine::EnumKey effect) {
    if (effect.Empty())
        return {};
    auto& master = _effects[effect];
    if (!master || master->IsDeleted())
        master = Physicals::Effect::Initialize(*this, {Tech::Vexel::Assets::AssetKey(effect)});
    return master;
}

// Gives an empty reference unless the key is set, its asset is loaded and an effect master exists,
// so callers must check the result before using it. The last argument is inverted on the way down:
// kept = false asks for a copy that ends by itself.
Engine::Ref<Physicals::Effect> FishingActivity::SpawnEffect(Engine::EnumKey effect, glm::vec3 position,
                                                            std::optional<glm::quat> rotation, bool kept) {
    const Tech::Vexel::Assets::AssetKey key(effect);
    if (effect.Empty() || !Tech::Vexel::Scope::Assets.Contains(key) || !FindMaster<Physicals::Effect>())
        return {};
    return Physicals::Effect::Spawn(*this, key, position, rotation, !kept);
}

// The order matters: the fish manager takes the pelican manager by reference, and the otter takes
// the fish manager, so each must exist before the object that uses it.
void FishingActivity::CreatePhysicals() {
    _pelicanManager = Engine::New<PelicanManager>(*this);
    _fishingControl = Engine::New<FishingControl>(*this);
    _hud = Engine::New<UIs::FishingHUD>(*this);
    _fishManager = Engine::New<FishManager>(*this, *_pelicanManager);
    _fishingOtter = Engine::New<FishingOtter>(*this, *_fishManager);
    // These four are tied to the activity as its dependants; the HUD is not among them.
    for (auto* beat : std::initializer_list<Tech::Flow::Transient*>{
             _pelicanManager.Get(), _fishingControl.Get(), _fishManager.Get(), _fishingOtter.Get()})
        SetDependant(*beat);
}

Tech::Flow::Routine FishingActivity::LoadAllContent() {
    // Both preconditions are checked before the first wait, so a game without a child or words
    // fails before any loading begins.
    if (!Run().Child())
        throw Engine::InvalidOperationError(
            "The fishing game is played by the child of the world: enter the world first");
    if (!ActivityData)
        throw Engine::InvalidOperationError("The fishing game was given no words");
    auto words = ActivityData->Elements();
    co_yield AssetLoader->Load();
    // Takes the child to the fishing hole, then loads the game's objects there.
    co_yield ActivityMainLoopCustomArea::LoadAllContent();
    // The child is looked up again because it may have gone during the waits above. Movement is
    // stopped before the warp, so that a walk still under way does not carry the child off the
    // jetty spot.
    if (auto* entered = Run().Child(); entered && entered->HasSceneNode()) {
        entered->SceneNode().SetActive(true);
        if (auto* controller = entered->GetActorController()) {
            controller->StopMoving();
            controller->Warp(AreaDetail().Player->Transform);
        }
    }
    // The words are handed over last, once the content they are shown with has been loaded.
    _pelicanManager->SetLearningData(std::move(words));
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> FishingActivity::GetStartCameraData() const {
    return AreaDetail().InitialCamera;
}

// What is listed here survives the reset of the game's objects, because the celebration still uses
// it or makes copies of it. Anything the celebration newly depends on has to be added too.
std::vector<Engine::Ref<Tech::Flow::Transient>>
FishingActivity::GetTransientsToExcludeFromPhysicalsReset() const {
    auto excluded = ActivityMainLoop::GetTransientsToExcludeFromPhysicalsReset();
    // The otter stays for the celebration.
    if (_fishingOtter) {
        excluded.emplace_back(_fishingOtter.Get());
        if (_fishingOtter->Actor())
            excluded.emplace_back(_fishingOtter->Actor().Get());
    }
    // The celebration's trails and splashes are copies of these.
    for (const auto& effect : {ActivityVariant().ParticleWowTrailSmall, ActivityVariant().ParticleWowTrailBig,
                               ActivityVariant().ParticleSplashWithRipple})
        if (auto found = _effects.find(effect); found != _effects.end())
            excluded.push_back(found->second);
    if (_fishManager)
        for (const auto& [kind, master] : _fishManager->FishMasterCollection())
            excluded.push_back(master);
    // The leaping fish are clones of the masters, their picture bubble too.
    if (auto* bubble = FindMaster<Bubble>())
        excluded.emplace_back(bubble);
    return excluded;
}

Tech::Flow::Routine FishingActivity::RunActivityInternal() {
    // The blocker is added to the sequence's list for the common UI and stays until the first
    // pelican is promoted in round 0.
    auto blocker = NewTransient("CommonUIBlocker");
    if (auto* sequence = ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(blocker);
    co_yield ActivityMainLoopCustomArea::RunActivityInternal();

    _fishManager->CreateFishLanes();
    _hud->Instantiate();
    _hud->SetCanvasAsParent();
    // Subscribed once, before the loop, so the one handler serves all rounds; it looks up the
    // asking pelican at the time of the hook.
    _fishingControl->FishHooked.Add(this, [this](FishBase& fish) { HandleFishHooked(fish); });
    SetWaterSurfaceVisible(false);
    const int32_t rounds = FishingActivitySettings::TotalPelicanForMatchingGame;

    for (GameRound = 0; GameRound < rounds; GameRound = GameRound + 1) {
        const auto round = FindRoundState(GameRound, rounds);
        if (!round.SkipSpawning)
            co_yield _pelicanManager->SpawnPelicans(round.IsFirstRound);
        FishingActivityState = ActivityState::PelicansLanded;
        // Kept in a local for the whole round: promoting the next pelican at the end changes the
        // current one, while the fed pelican still has to be flown away.
        auto pelican = _pelicanManager->CurrentPelican();
        if (!pelican)
            throw Engine::InvalidOperationError("No pelican is asking in round " + std::to_string(GameRound));
        // Later pelicans step up through PromoteNextPelican at the end of the round before; the
        // first has no such round, so its promotion is played here.
        if (round.IsFirstRound) {
            pelican->AnimateBeingPromoted();
            blocker->Delete();
        }
        // The round's answers count from the moment its fish appear, even before the word.
        _fishManager->SpawnAllFish();
        BeginQuestion(pelican->Data().Word);
        // Does its work in the first round; once the rod and bait are ready it returns at once.
        co_yield PlayerCastFishingRodIfNotCast();
        co_yield pelican->PlaySound(true);
        pelican->KeepAnnouncing();
        // Control comes after the word has been spoken, so the child hears the question before the
        // float can be sent.
        _fishingControl->SetHaveControl(true);
        _pelicanManager->SetTapPlaySound(true);
        FishingActivityState = ActivityState::DoFishing;
        // The round rests here while hooks and flights run through events. With nothing to wait
        // for, it goes straight on.
        if (auto fed = pelican->WaitUntilFishFed())
            co_yield fed;

        FishingActivityState = ActivityState::PelicanFed;
        _pelicanManager->SetTapPlaySound(false);
        // Control is taken away only after the last round. The flag also tells a late flight
        // callback to leave the camera where it is.
        if (round.IsLastRound) {
            _fishingControl->SetHaveControl(false);
            _isLastRoundOver = true;
        }
        // The burst comes before RoundEnded, so listeners find the next pelican already promoted.
        BurstAllFishInTheAirAndPromoteNextPelican(pelican);
        RoundEnded.Raise();
    }

    co_yield SomeDelayTime;
    co_yield _fishingControl->Finish();
    Complete();
}

// Shows the casting view if the hole has one, brings in the otter, waits for the rod and bait,
// then moves to the playing view. The whole numbers yielded are milliseconds.
Tech::Flow::Routine FishingActivity::PlayerCastFishingRodIfNotCast() {
    if (_fishingControl->DidIntialiseRodAndBaitController)
        co_return;
    const auto& detail = AreaDetail();
    if (detail.CastingRodCamera)
        ShowCamera(*detail.CastingRodCamera, 2.0f);
    co_yield 1000;
    _fishingOtter->Enter();
    co_yield 1000;
    co_yield _fishingControl->InitialiseRodAndBaitController();
    FishingActivityState = ActivityState::FishingRodPlaced;
    if (detail.ActivityCamera) {
        ShowCamera(*detail.ActivityCamera, DefaultCameraSeconds);
        co_yield DefaultCameraSeconds;
    }
}

// Special fish leave before the judgement, so they neither record an answer nor touch the other
// fish. For a generic fish the answer is settled here, at the hook, and the flight that follows
// only plays it out.
void FishingActivity::HandleFishHooked(FishBase& fish) {
    InteractiveWorldObserver::Report(InteractiveWorldObserver::Action::ScoreActivity, "Fishing/HookedFish");
    PlayOneShot(Sfx::hook);
    if (fish.IsSpecialFish()) {
        SendSpecialFishToOtter(fish);
        return;
    }
    auto pelican = _pelicanManager->CurrentPelican();
    if (!pelican)
        return;
    // Judged against the pelican asking now, whatever happens to the fish on its way.
    const bool correct = pelican->IsCorrect(fish);
    RecordAnswer(correct);
    UpdateOtherFishAndPelican(correct, fish);
    ActivityManager::FireNextRoundVisible();
    SendFishToPelican(fish);
}

void FishingActivity::SendSpecialFishToOtter(FishBase& fish) {
    fish.PullToOtter(_fishingOtter->MouthPosition(), *_fishingOtter, *_fishingControl);
}

void FishingActivity::UpdateOtherFishAndPelican(bool isCorrectFish, FishBase& excludedFish) {
    // After a wrong fish the others stay in the water but cannot be tapped until the pelican's
    // verdict callback turns them on again, so two wrong answers cannot overlap. After a right one
    // the pelican falls quiet and the others leave.
    if (!isCorrectFish) {
        _fishManager->SetOtherGenericFishTapable(false, &excludedFish);
        return;
    }
    if (auto pelican = _pelicanManager->CurrentPelican())
        pelican->SuspendAnnouncing();
    _fishManager->MakeOtherGenericFishLeave(&excludedFish);
}

void FishingActivity::SendFishToPelican(FishBase& fish) {
    auto pelican = _pelicanManager->CurrentPelican();
    if (!pelican)
        return;
    const auto& detail = AreaDetail();
    if (detail.LookingUpCamera)
        ShowCamera(*detail.LookingUpCamera, PullCameraSeconds);
    // The callbacks below can run long after this call, when the game or the fish may be gone, so
    // they hold weak references and lock the activity before using it.
    Engine::Weak<FishingActivity> self(this);
    Engine::Weak<FishBase> weakFish(&fish);
    fish.PullToPelican(
        pelican->GetMouthPosition(), *_pelicanManager, *_fishingControl,
        [self] {
            // Returns to the playing view after the pull, except once the last round is over, when
            // the camera is left to what follows.
            auto activity = self.Lock();
            if (!activity || activity->IsDeleted() || activity->_isLastRoundOver)
                return;
            if (const auto& camera = activity->AreaDetail().ActivityCamera)
                activity->ShowCamera(*camera, PullCameraSeconds);
        },
        [self, weakFish](bool correct) {
            // The verdict arrives when the flight is done. A wrong fish gives the others back to
            // the child; a right one refreshes the score, which counts first-try answers, so a
            // pelican fed at the second try leaves the number unchanged.
            auto activity = self.Lock();
            if (!activity || activity->IsDeleted())
                return;
            if (!correct) {
                activity->_fishManager->SetOtherGenericFishTapable(true, weakFish.Get());
                return;
            }
            activity->_hud->SetScore(activity->AnswerCounts().RightFirstTime);
            activity->_fishingOtter->Clap();
            InteractiveWorldObserver::Report(InteractiveWorldObserver::Action::ScoreActivity,
                                             "Fishing/CaughtCorrectedFish");
        });
}

// Handles fish still flying toward the pelican that has just been fed and that carry its word:
// they have no mouth left to reach. Fish that are wrong for it are left to finish their own
// flight.
void FishingActivity::BurstAllFishInTheAirAndPromoteNextPelican(Engine::Ref<Pelican> pelican) {
    // This is a reference to the activity's own list. Matches are gathered first and removed in a
    // second loop, because Remove changes the list and would upset the iteration; the strong
    // references keep the fish alive meanwhile.
    auto& flying = InFlight.ToPelican;
    std::vector<Engine::Ref<FishBase>> burst;
    for (const auto& weak : flying)
        if (auto fish = weak.Lock(); fish && fish->InTheAir && pelican && pelican->IsCorrect(*fish))
            burst.push_back(fish);
    for (auto& fish : burst) {
        FishBase::Remove(flying, *fish);
        // Motions stop before the burst, so that the pull no longer moves the fish.
        fish->StopAllMotions();
        fish->Burst(*_pelicanManager, [] {});
    }
    _pelicanManager->PromoteNextPelican();
    _pelicanManager->FlyPelicanAway(pelican);
}

// The surface is searched for by its scene path once and remembered weakly, then searched for
// again if the scene object has gone. A hole without it is left alone. The children are switched,
// not the object itself.
void FishingActivity::SetWaterSurfaceVisible(bool visible) {
    auto* surface = _waterSurface.Get();
    if (!surface) {
        surface = Engine::SceneManager::FindObject("Fishing_hole_assets/Top_water");
        _waterSurface = surface;
    }
    if (!surface)
        return;
    for (auto& child : surface->Children())
        child->SetActive(visible);
}

// Finds the nearest candidate in screen space instead of casting a ray. The best distance starts
// at the reach and must be beaten strictly: with a fish 80 pixels away and a pelican 60 away the
// pelican wins, while something exactly 110 away is missed. On a tie the earlier candidate stays,
// and fish are considered before pelicans.
Engine::Ref<Tech::Vexel::Physical> FishingActivity::PhysicalAt(glm::vec2 pointer) const {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return {};
    Engine::Ref<Tech::Vexel::Physical> best;
    float bestDistance = TapReach;
    auto consider = [&](const Engine::Ref<Tech::Vexel::Physical>& physical, glm::vec3 at) {
        if (!physical || physical->IsDeleted() || !physical->HasSceneNode() || !physical->IsActive())
            return;
        const glm::vec3 screen = camera->WorldToScreenPoint(at);
        // A point behind the camera still projects to screen coordinates, so without this test it
        // could take a tap.
        if (screen.z <= 0)
            return;
        const float distance = glm::length(glm::vec2(screen) - pointer);
        if (distance < bestDistance) {
            best = physical;
            bestDistance = distance;
        }
    };
    if (_fishManager)
        for (const auto& fish : _fishManager->GetAllFish()) {
            if (!fish || fish->IsDeleted() || !fish->HasSceneNode())
                continue;
            // The offset lifts the tested point above the fish's origin; pelicans below get a
            // larger one.
            consider(fish, fish->Position() + glm::vec3(0, 0.3f, 0));
            // A fish's picture hangs under it, over the lane below, and the lesson's hand points
            // at it: a tap on the picture is a tap on its fish.
            auto* learning = dynamic_cast<FishLearningObject*>(fish.Get());
            auto* bubble = learning ? learning->GetBubble() : nullptr;
            // The same fish is offered a second time at its picture, so whichever point is nearer
            // to the finger counts. A hidden picture is skipped.
            if (bubble && bubble->HasSceneNode() && bubble->SceneNode().ActiveInHierarchy())
                consider(fish, bubble->PointAt() ? bubble->PointAt()->GetTransform().Position()
                                                 : bubble->Position());
        }
    if (_pelicanManager)
        for (const auto& pelican : _pelicanManager->Pelicans())
            if (pelican && !pelican->IsDeleted() && pelican->HasSceneNode())
                consider(pelican, pelican->Position() + glm::vec3(0, 0.9f, 0));
    return best;
}

// Compares the frame's pick with the fish in the lanes by identity, so a tapped pelican, or a fish
// no longer in a lane, gives null.
FishBase* FishingActivity::TappedFish() const {
    auto* picked = Pointer().Picked.Get();
    if (!picked || !_fishManager)
        return nullptr;
    for (const auto& fish : _fishManager->GetAllFish())
        if (fish.Get() == picked)
            return fish.Get();
    return nullptr;
}

// The child is paused along with the game; Resume must mirror this, or the child would stay
// frozen.
void FishingActivity::Suspend() {
    ActivityMainLoop::Suspend();
    if (auto* player = Run().Child())
        player->Suspend();
}

void FishingActivity::Resume() {
    ActivityMainLoop::Resume();
    if (auto* player = Run().Child())
        player->Resume();
}

// Control goes first, so no new hook starts during the cleanup. The child is resumed in case the
// game was left while suspended, then gets its default animation and loses the static state before
// the base cleanup runs.
Tech::Flow::Routine FishingActivity::Cleanup() {
    if (_fishingControl)
        _fishingControl->SetHaveControl(false);
    if (auto* player = Run().Child()) {
        player->Resume();
        if (auto* controller = player->GetActorController()) {
            controller->PlayAnimation(ActorAnimations::Default());
            if (controller->IsStatic())
                controller->SetIsStatic(false);
        }
    }
    co_yield ActivityMainLoop::Cleanup();
}

// Repeats the release of the child from Cleanup, because a game deleted midway may not have run
// that coroutine. The flag makes later calls do nothing.
void FishingActivity::GiveBackTheWorld() {
    if (_gaveBack)
        return;
    _gaveBack = true;
    DestroyActivityCamera();
    // Emptying both lists leaves no fish marked as in flight once the game is gone.
    InFlight.ToPelican.clear();
    InFlight.Back.clear();
    if (auto* player = Run().Child())
        if (auto* controller = player->GetActorController()) {
            // Tested first, so a child already released by Cleanup is not switched again.
            if (controller->IsStatic())
                controller->SetIsStatic(false);
            controller->PlayAnimation(ActorAnimations::Default());
        }
}

} // namespace Client::Activities::Fishing
