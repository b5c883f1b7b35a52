#include "activities/shop/OrvaneMartActivity.h"

#include "activities/ActivitySequence.h"
#include "activities/shop/LevelGenerator.h"
#include "activities/shop/OrvaneMartActivitySettings.h"
#include "activities/shop/OrvaneMartSettings.h"
#include "activities/shop/PlayTimer.h"
#include "activities/shop/SessionScores.h"
#include "activities/shop/StoreLoading.h"
#include "activities/shop/levelgen/GridPiece.h"

#include "world/actors/ActorController.h"
#include "world/player/Player.h"

#include "framework/assets/Asset.h"
#include "framework/flow/Future.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/scene/SceneObject.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::OrvaneMart {

using Tech::Flow::Routine;
using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;

std::optional<float>& OrvaneMartActivity::PlayTimeOverride() {
    static std::optional<float> minutes;
    return minutes;
}

OrvaneMartActivity::OrvaneMartActivity(const ActivityBlueprint& blueprint)
    : ActivityMainLoopCustomArea(blueprint), _sessionScores(Engine::New<SessionScores>()),
      _playTimer(Engine::New<PlayTimer>(*this)),
      _levelGenerator(Engine::New<LevelGenerator>(StoreEssentialPieces{})) {
    RegisterLevelGenComponentKinds();
    _playTimer->Finished.Add(this, [this] { _timeUp = true; });
}

OrvaneMartActivity::~OrvaneMartActivity() = default;

const OrvaneMartAreaDetail* OrvaneMartActivity::AreaDetail() const {
    return dynamic_cast<const OrvaneMartAreaDetail*>(SelectedAreaDetail.Get());
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> OrvaneMartActivity::GetStartCameraData() const {
    const auto* detail = AreaDetail();
    return detail ? detail->ActivityCamera : Engine::Ref<EditorWorldData::RuntimeObjectCamera>();
}

void OrvaneMartActivity::HandleInput() {
    ActivityMainLoopCustomArea::HandleInput();
    if (_phase != Phase::Playing)
        return;
    if (auto* player = Physicals::Player::Current())
        player->HandleInput();
}

bool OrvaneMartActivity::Quitting() const {
    const auto* sequence = ActivitySequence.Get();
    return IsDeleted() || !sequence || sequence->IsQuiting || sequence->IsExiting;
}

Routine OrvaneMartActivity::LoadAllContent() {
    if (!Physicals::Player::Current())
        throw Engine::InvalidOperationError(
            "The shop is run by the child of the world: enter the world first");
    OrvaneMartAssetLoader::Check(ActivityData.Get());
    auto document =
        Asset::LoadAsync<Engine::TextAsset>(AssetKey(std::string(OrvaneMartSettings::Address)), this);
    co_yield document;
    if (!document->Available())
        throw Engine::InvalidOperationError(std::string(LogPrefix) +
                                            " The shop's settings did not load from " +
                                            std::string(OrvaneMartSettings::Address));
    _settings = OrvaneMartSettings::FromJson(nlohmann::json::parse(document->Value()->Text()));
    _settings->SetPlayTimer(_playTimer);
    co_yield _levelGenerator->LoadAll(*this, std::string(LevelGenerationResourcesAddress));
    // Takes the child into the store scene, then loads what was made for the shift.
    co_yield ActivityMainLoopCustomArea::LoadAllContent();
    if (Quitting())
        co_return;
    co_yield AssetLoader->Load();
}

Routine OrvaneMartActivity::StartupRoutine() {
    _phase = Phase::Startup;
    _levelGenerator->PostLoad(nullptr);
    _levelGenerator->Generate();
    if (!_levelGenerator->Grid())
        throw Engine::InvalidOperationError(std::string(LogPrefix) + " The store could not be built");
    auto* player = Physicals::Player::Current();
    auto* spawn = _levelGenerator->Layout().KeyPointOf(KeyPoint::PlayerSpawn);
    if (player && player->GetActorController() && spawn)
        player->GetActorController()->Warp(spawn->GetTransform().Position(),
                                           spawn->GetTransform().Rotation());
    co_return;
}

Routine OrvaneMartActivity::PlayingRoutine() {
    _phase = Phase::Playing;
    const float minutes =
        PlayTimeOverride().value_or(OrvaneMartActivitySettings::PlayPhaseDefaultTimeInMinutes);
    _playTimer->StartTimer(minutes);
    while (!_timeUp && !Quitting())
        co_yield nullptr;
    if (Quitting())
        co_return;
    _phase = Phase::Finished;
    co_yield OrvaneMartActivitySettings::PlayPhaseEndOfPhaseWaitInMilliseconds;
    co_yield 2000;
}

Routine OrvaneMartActivity::RunActivityInternal() {
    co_yield StartupRoutine();
    co_yield ActivityMainLoopCustomArea::RunActivityInternal();
    if (Quitting())
        co_return;
    co_yield PlayingRoutine();
}

Routine OrvaneMartActivity::Cleanup() {
    if (auto* level = _levelGenerator->LevelObject())
        Engine::SceneObject::Destroy(*level);
    co_yield ActivityMainLoopCustomArea::Cleanup();
}

} // namespace Client::Activities::OrvaneMart
