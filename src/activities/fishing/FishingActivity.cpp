#include "activities/fishing/FishingActivity.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/fishing/FishBase.h"
#include "activities/fishing/FishManager.h"
#include "activities/fishing/FishingActivitySettings.h"
#include "activities/fishing/FishingControl.h"
#include "activities/fishing/FishingHUD.h"
#include "activities/fishing/FishingStage.h"
#include "activities/fishing/FishingTutorial.h"
#include "activities/fishing/Pelican.h"
#include "activities/fishing/PelicanManager.h"

#include "framework/scene/GameCanvas.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweener.h"

#include <glm/gtc/quaternion.hpp>

namespace Client::Activities::Fishing {

using GameWorld::Learning::Core::Elements::LearningElementRef;

namespace {
constexpr float CameraMoveSeconds = 1.5f;
constexpr float CameraFieldOfView = 40.0f;
/// Screen pixels from the middle of a fish or a pelican within which a tap reaches it.
constexpr float TapReach = 110.0f;
constexpr glm::vec3 StagePosition{400.0f, 0.0f, 0.0f};

} // namespace

FishingActivity::RoundState FishingActivity::FindRoundState(int32_t currentRound, int32_t totalRounds) {
    return {currentRound == 0, currentRound == totalRounds - 1, currentRound >= totalRounds - 2};
}

FishingActivity::FishingActivity(
    Engine::Ref<FishingActivityData> activityData, Client::Activities::ActivitySequence& sequence,
    Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar)
    : TypedActivityMainLoop(std::move(activityData), sequence, std::move(registrar)) {
    Deleted.Add(this, [this](Tech::Flow::Transient&) { RestoreCamera(); });
}

void FishingActivity::CreatePhysicals() {
    _stage = Engine::New<FishingStage>(*this);
    _pelicanManager = Engine::New<PelicanManager>(*this);
    _fishingControl = Engine::New<FishingControl>(*this);
    _hud = Engine::New<UIs::FishingHUD>(*this);
    _fishManager = Engine::New<FishManager>(*this, *_pelicanManager);
    _monkeyMaster = Engine::New<FishingMonkey>(*this);
    if (!ActivityData)
        throw Engine::InvalidOperationError("The fishing game was given no words");
    auto words = ActivityData->Elements();
    _assets.Load(words);
    _pelicanManager->SetLearningData(std::move(words));
}

void FishingActivity::PostLoad() {
    // Far from the world's own places, so nothing of them shows in the fishing hole.
    _stage->Instantiate(StagePosition);
    _pelicanManager->SetSpots(_stage->Points("Pelicans"), _stage->Rotations("Pelicans"));
}

void FishingActivity::CreateActivityCamera() { ShowStageCamera("CameraSpot"); }

void FishingActivity::ShowStageCamera(const std::string& spotName) {
    // The fishing hole is seen in perspective from behind the child.
    if (auto spot = _stage ? _stage->Spot(spotName) : std::nullopt)
        _camera.Show(spot->first, spot->second, CameraFieldOfView);
}

void FishingActivity::RestoreCamera() { _camera.Release(); }

Tech::Flow::Routine FishingActivity::MoveCamera(std::string spotName, float seconds) {
    auto spot = _stage ? _stage->Spot(spotName) : std::nullopt;
    if (!spot)
        co_return;
    _camera.MoveTo(spot->first, spot->second, seconds);
    co_yield seconds;
}

std::vector<Engine::Ref<Tech::Flow::Transient>>
FishingActivity::GetTransientsToExcludeFromPhysicalsReset() const {
    auto excluded = ActivityMainLoop::GetTransientsToExcludeFromPhysicalsReset();
    // The fishing hole stays for the celebration; it goes with the game.
    if (_stage)
        excluded.push_back(_stage);
    return excluded;
}

Tech::Flow::Routine FishingActivity::RunActivityInternal() {
    co_yield ActivityMainLoop::RunActivityInternal();
    auto blocker = NewTransient("CommonUIBlocker");
    if (auto* sequence = ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(blocker);

    _fishManager->CreateFishLanes(_stage->Points("LeftSpawnPoints"), _stage->Points("RightSpawnPoints"));
    _hud->Instantiate();
    _hud->SetCanvasAsParent();
    _fishingControl->FishHooked.Add(this, [this](FishBase& fish) { HandleFishHooked(fish); });
    const int32_t rounds = FishingActivitySettings::TotalPelicanForMatchingGame;

    for (GameRound = 0; GameRound < rounds; ++GameRound) {
        const auto round = FindRoundState(GameRound, rounds);
        if (!round.SkipSpawning)
            co_yield _pelicanManager->SpawnPelicans(round.IsFirstRound);
        FishingActivityState = ActivityState::PelicansLanded;
        auto pelican = _pelicanManager->CurrentPelican();
        if (!pelican)
            throw Engine::InvalidOperationError("No pelican is asking in round " + std::to_string(GameRound));
        if (round.IsFirstRound) {
            pelican->PlayBeingPromoted();
            blocker->Delete();
        }
        // The round's answers count from the moment its fish appear, even before the word.
        _fishManager->SpawnAllFish();
        IsBrandNewPelicanAndHasNotGotCorrectFish = true;
        if (!_fishingControl->DidIntialiseRodAndBaitController) {
            co_yield _fishingControl->InitialiseRodAndBaitController();
            FishingActivityState = ActivityState::FishingRodPlaced;
        }
        co_yield pelican->PlaySound(true);
        pelican->KeepAnnouncing();
        _fishingControl->HaveControl = true;
        _pelicanManager->SetTapPlaySound(true);
        FishingActivityState = ActivityState::DoFishing;
        co_yield pelican->WaitUntilFishFed();

        FishingActivityState = ActivityState::PelicanFed;
        _pelicanManager->SetTapPlaySound(false);
        if (round.IsLastRound) {
            _fishingControl->HaveControl = false;
            _isLastRoundOver = true;
        }
        _pelicanManager->PromoteNextPelican();
        _pelicanManager->FlyPelicanAway(pelican);
        RoundEnded.Raise();
    }

    co_yield SomeDelayTime;
    co_yield _fishingControl->Finish();
    SetResult(_hud->Score(), rounds, false);
    Completed = true;
}

void FishingActivity::RegisterResult(bool isCorrect, const LearningElementRef& word) {
    if (!isCorrect) {
        if (LearningElementResultRegistrar && word)
            LearningElementResultRegistrar->RegisterResult(word, false);
    } else if (IsBrandNewPelicanAndHasNotGotCorrectFish) {
        if (LearningElementResultRegistrar && word)
            LearningElementResultRegistrar->RegisterResult(word, true);
        ++NumberOfCorrectFish;
    }
    IsBrandNewPelicanAndHasNotGotCorrectFish = false;
}

void FishingActivity::HandleFishHooked(FishBase& fish) {
    if (fish.IsSpecialFish())
        return;
    auto pelican = _pelicanManager->CurrentPelican();
    if (!pelican)
        return;
    // Judged against the pelican asking now, whatever happens to the fish on its way.
    const bool correct = pelican->IsCorrect(fish);
    RegisterResult(correct, pelican->Data().Word);
    FishAnswered.Raise(correct);
    if (correct) {
        pelican->SuspendAnnouncing();
        _fishManager->MakeOtherGenericFishLeave(&fish);
    } else {
        _fishManager->SetOtherGenericFishTapable(false, &fish);
    }
    ActivityManager::FireNextRoundVisible();
    NewCoroutine(&FishingActivity::SendFishToPelican, this, Engine::Ref<FishBase>(&fish), correct);
}

Tech::Flow::Routine FishingActivity::SendFishToPelican(Engine::Ref<FishBase> fish, bool correct) {
    auto pelican = _pelicanManager->CurrentPelican();
    if (!pelican || fish->IsDeleted())
        co_return;
    NewCoroutine(&FishingActivity::MoveCamera, this, std::string("LookingUpCamera"), CameraMoveSeconds);
    co_yield fish->PullTo(pelican->MouthPosition());
    if (correct) {
        _pelicanManager->MarkAsFishAte();
        fish->Burst();
        _hud->SetScore(NumberOfCorrectFish);
    }
    Engine::Weak<FishBase> weakFish(fish.Get());
    _pelicanManager->UpdatePelicanAnimation([this, weakFish] {
        if (auto spat = weakFish.Lock(); spat && !spat->IsDeleted())
            spat->FallBack();
        _fishManager->SetOtherGenericFishTapable(true, weakFish.Get());
    });
    co_yield CameraMoveSeconds;
    if (!_isLastRoundOver)
        NewCoroutine(&FishingActivity::MoveCamera, this, std::string("CameraSpot"), CameraMoveSeconds);
}

Engine::Ref<Tech::Vexel::Physical> FishingActivity::PhysicalUnderPointer() const {
    auto* camera = Tech::Vexel::GameCanvas::MainCamera();
    if (!camera)
        return {};
    // The fish or pelican whose middle is nearest to the finger, within a finger's reach:
    // fish swim past each other, and a small finger means the one it is closest to.
    const glm::vec2 pointer = Engine::Input::MousePosition();
    Engine::Ref<Tech::Vexel::Physical> best;
    float bestDistance = TapReach;
    auto consider = [&](const Engine::Ref<Tech::Vexel::Physical>& physical, float height) {
        if (!physical || physical->IsDeleted() || !physical->HasSceneNode() || !physical->IsActive())
            return;
        const glm::vec3 middle = camera->WorldToScreenPoint(physical->Position() + glm::vec3(0, height, 0));
        if (middle.z <= 0)
            return;
        const float distance = glm::length(glm::vec2(middle) - pointer);
        if (distance < bestDistance) {
            best = physical;
            bestDistance = distance;
        }
    };
    if (_fishManager)
        for (const auto& fish : _fishManager->GetAllFish())
            consider(fish, 0.4f);
    if (_pelicanManager)
        for (const auto& pelican : _pelicanManager->Pelicans())
            consider(pelican, 0.9f);
    return best;
}

Tech::Flow::Routine FishingActivity::Cleanup() {
    _fishingControl->HaveControl = false;
    RestoreCamera();
    co_return;
}

} // namespace Client::Activities::Fishing
