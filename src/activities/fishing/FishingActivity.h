#pragma once

#include "activities/ActivityCameraHold.h"
#include "activities/ActivityMainLoop.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/fishing/FishingActivityData.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

namespace Client::Activities::Fishing {

class FishBase;
class FishManager;
class FishingControl;
class FishingMonkey;
class FishingStage;
class PelicanManager;
namespace UIs {
class FishingHUD;
}

/// The fishing game: six rounds, one pelican each. The pelicans land on the pier, the asking
/// one says its word, three fish carrying pictures swim past, and the child hooks one. The
/// right fish feeds the pelican, which flies away, and the next pelican steps up. The score is
/// the number of pelicans fed at the first try.
class FishingActivity : public TypedActivityMainLoop<FishingActivityData> {
public:
    enum class ActivityState : int32_t {
        NotStarted = 0,
        PelicansLanded = 1,
        FishingRodPlaced = 2,
        DoFishing = 3,
        PelicanFed = 4
    };
    BOOST_DESCRIBE_NESTED_ENUM(ActivityState, NotStarted, PelicansLanded, FishingRodPlaced, DoFishing,
                               PelicanFed)

    /// Milliseconds waited after the last round before the rod is put away.
    static constexpr int32_t SomeDelayTime = 500;

    struct RoundState {
        bool IsFirstRound = false;
        bool IsLastRound = false;
        bool SkipSpawning = false;
    };
    /// With three spots, the first round fills them all, each later round but the last two
    /// brings one more pelican, and the last two use those already waiting.
    static RoundState FindRoundState(int32_t currentRound, int32_t totalRounds);

    FishingActivity(
        Engine::Ref<FishingActivityData> activityData, Client::Activities::ActivitySequence& sequence,
        Engine::Ref<GameWorld::Learning::Core::Services::LearningElementResultRegistrar> registrar);

    ActivityState FishingActivityState = ActivityState::NotStarted;
    int32_t NumberOfCorrectFish = 0;
    int32_t GameRound = 0;
    /// From the moment a round's fish appear until the first fish is hooked for its pelican.
    bool IsBrandNewPelicanAndHasNotGotCorrectFish = false;
    Engine::Event<> RoundEnded;
    /// Raised for every hooked fish that is not special: whether it was right.
    Engine::Event<bool> FishAnswered;

    const Engine::Ref<PelicanManager>& GetPelicanManager() const noexcept { return _pelicanManager; }
    const Engine::Ref<FishManager>& GetFishManager() const noexcept { return _fishManager; }
    const Engine::Ref<FishingControl>& GetFishingControl() const noexcept { return _fishingControl; }
    const Engine::Ref<UIs::FishingHUD>& Hud() const noexcept { return _hud; }
    const Engine::Ref<FishingStage>& Stage() const noexcept { return _stage; }
    const Engine::Ref<FishingMonkey>& MonkeyMaster() const noexcept { return _monkeyMaster; }
    WordListActivityAssetLoader& Assets() noexcept { return _assets; }

    /// Registers the answer of a hooked fish for the current pelican's word: every wrong fish
    /// is a failure; the right one is a success only when it was the first fish hooked.
    void RegisterResult(bool isCorrect, const GameWorld::Learning::Core::Elements::LearningElementRef& word);
    void HandleFishHooked(FishBase& fish);
    /// The wrapper under the pointer in the world, if any.
    Engine::Ref<Tech::Vexel::Physical> PhysicalUnderPointer() const;

    void CreateActivityCamera() override;
    /// Puts the main camera at one of the fishing hole's camera spots, in perspective; the
    /// camera is given back as it was when the game ends.
    void ShowStageCamera(const std::string& spotName);
    std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override;
    Tech::Flow::Routine Cleanup() override;

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Tech::Flow::Routine SendFishToPelican(Engine::Ref<FishBase> fish, bool correct);
    Tech::Flow::Routine MoveCamera(std::string spot, float seconds);
    void RestoreCamera();

    Engine::Ref<PelicanManager> _pelicanManager;
    Engine::Ref<FishingControl> _fishingControl;
    Engine::Ref<FishManager> _fishManager;
    Engine::Ref<UIs::FishingHUD> _hud;
    Engine::Ref<FishingStage> _stage;
    Engine::Ref<FishingMonkey> _monkeyMaster;
    WordListActivityAssetLoader _assets;
    bool _isLastRoundOver = false;
    ActivityCameraHold _camera;
};

} // namespace Client::Activities::Fishing
