#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/common/ActivityMainLoopCustomArea.h"
#include "activities/fishing/FishingActivityData.h"
#include "activities/fishing/FishingAreas.h"

#include "world/actors/Effect.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

#include <map>

namespace Client::FMOD::Banks::Fishing::sfx::Activities {
enum class Fishing : int32_t;
}

namespace Client::Activities::Fishing {

class FishBase;
class FishManager;
class FishingControl;
class FishingOtter;
class PelicanManager;
namespace UIs {
class FishingHUD;
}

/// The fishing game, played at one of the fishing holes: six rounds, one pelican each. The
/// pelicans land on the pier, the asking one says its word, three fish carrying pictures swim
/// past, and the child sends the float after one. The right fish feeds the pelican, which flies
/// away, and the next pelican steps up. Special fish go to the otter and count for nothing. The
/// score is the number of pelicans fed at the first try.
class FishingActivity
    : public Common::ActivityMainLoopCustomArea<WordListActivityAssetLoader, FishingActivityData> {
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
    /// The puff of dust a pelican takes off in.
    static Engine::EnumKey SmokePuff();

    explicit FishingActivity(const ActivityBlueprint& blueprint);

    ActivityState FishingActivityState = ActivityState::NotStarted;
    int32_t GameRound = 0;
    Engine::Event<> RoundEnded;
    /// Raised at the start of every pull to a pelican: whether the fish is right for it.
    Engine::Event<bool> FishOnTapped;
    /// The run's fish in the air: on the way to a pelican's mouth, and back to the water after
    /// a rejection. The bait refuses fish in either.
    struct FishInFlight {
        std::vector<Engine::Weak<FishBase>> ToPelican;
        std::vector<Engine::Weak<FishBase>> Back;
    } InFlight;

    const Engine::Ref<PelicanManager>& GetPelicanManager() const noexcept { return _pelicanManager; }
    const Engine::Ref<FishManager>& GetFishManager() const noexcept { return _fishManager; }
    const Engine::Ref<FishingControl>& GetFishingControl() const noexcept { return _fishingControl; }
    const Engine::Ref<FishingOtter>& GetFishingOtter() const noexcept { return _fishingOtter; }
    const Engine::Ref<UIs::FishingHUD>& Hud() const noexcept { return _hud; }
    WordListActivityAssetLoader& Assets() noexcept { return *AssetLoader; }
    /// Registers one of the game's particle effects, once; it loads with the game, or at once
    /// when the game has already loaded.
    Engine::Ref<Physicals::Effect> InitializeEffect(Engine::EnumKey effect);
    /// A running copy of a registered effect; a one-shot copy goes when its particles are done,
    /// a kept one when it is deleted. None when the effect did not load: a game whose content
    /// failed still plays, without that effect.
    Engine::Ref<Physicals::Effect> SpawnEffect(Engine::EnumKey effect, glm::vec3 position,
                                               std::optional<glm::quat> rotation = {}, bool kept = false);

    /// The fishing hole of this run (the village's own until one is chosen).
    const FishingAreaDetail& AreaDetail() const;
    const FishingActivityVariant& ActivityVariant() const { return AreaDetail().GameVariant(); }
    Areas::AreaNames Area() const noexcept { return SelectedAreaName; }
    /// The child sits still on the jetty.
    bool PlayerStatic() const override { return true; }
    /// Plays a sound of the game in this hole's variant.
    void PlayOneShot(Engine::EnumKey soundEvent);
    void PlayOneShot(Client::FMOD::Banks::Fishing::sfx::Activities::Fishing sound);

    void HandleFishHooked(FishBase& fish);
    void SetWaterSurfaceVisible(bool visible);
    /// The fish or pelican under a point of the screen, within a finger's reach of its middle.
    Engine::Ref<Tech::Vexel::Physical> PhysicalAt(glm::vec2 screenPosition) const;
    /// The fish the frame's tap picked, if it picked a fish.
    FishBase* TappedFish() const;

    /// The hole's first view, before the rod is cast.
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override;
    Tech::Flow::Routine Cleanup() override;
    void Suspend() override;
    void Resume() override;

protected:
    /// The game's one hit test: PhysicalAt.
    Engine::Ref<Tech::Vexel::Physical> Pick(glm::vec2 screenPosition) const override {
        return PhysicalAt(screenPosition);
    }
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void SendFishToPelican(FishBase& fish);
    void SendSpecialFishToOtter(FishBase& fish);
    void UpdateOtherFishAndPelican(bool isCorrectFish, FishBase& excludedFish);
    Tech::Flow::Routine PlayerCastFishingRodIfNotCast();
    void BurstAllFishInTheAirAndPromoteNextPelican(Engine::Ref<class Pelican> pelican);
    void GiveBackTheWorld();

    Engine::Ref<PelicanManager> _pelicanManager;
    Engine::Ref<FishingControl> _fishingControl;
    Engine::Ref<FishManager> _fishManager;
    Engine::Ref<FishingOtter> _fishingOtter;
    Engine::Ref<UIs::FishingHUD> _hud;
    std::map<Engine::EnumKey, Engine::Ref<Physicals::Effect>> _effects;
    Engine::Weak<Engine::SceneObject> _waterSurface;
    bool _isLastRoundOver = false;
    bool _gaveBack = false;
};

} // namespace Client::Activities::Fishing
