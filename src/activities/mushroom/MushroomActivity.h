#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/WordListActivityAssetLoader.h"
#include "activities/common/ActivityMainLoopCustomArea.h"
#include "activities/mushroom/Abilities.h"
#include "activities/mushroom/MushroomActivityData.h"
#include "activities/mushroom/MushroomAreas.h"

#include "world/actors/Effect.h"

#include "engine/core/Event.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <memory>

namespace Engine {
class SceneObject;
}
namespace Tech::Vexel {
class PhysicalGeneric;
}
namespace Client::Physicals {
class Actor;
class Player;
} // namespace Client::Physicals

namespace Client::Activities::MushroomCollector {

class BetweenRoundPullMushroom;
class GardenBed;
class Mushroom;
class MushroomActivityGameState;
class MushroomCollectorHud;
class MushroomCollectors;
class PresentOptions;
enum class MushroomKind : int32_t;

/// The mushroom race: six rounds in one of five gardens. The squirrel shows or says a word,
/// three garden beds raise answer pictures, the child and two classmates run to a bed, the right
/// bed is revealed with a shockwave that knocks down everybody standing elsewhere and sprouts
/// things for everybody to pick; power-ups among them give a boost, a magnet, ice or a bomb.
/// Each round records one answer for its word; the score is the rounds answered right.
class MushroomActivity
    : public Common::ActivityMainLoopCustomArea<WordListActivityAssetLoader, MushroomActivityData> {
public:
    enum class ActivityState : int32_t {
        NotStarted = 0,
        Await = 1,
        QuestionDisplayed = 2,
        AnswerChoicesAppeared = 3,
        PickYourBed = 4,
        GardenBedsRevealed = 5,
        RoundEnded = 6
    };
    BOOST_DESCRIBE_NESTED_ENUM(ActivityState, NotStarted, Await, QuestionDisplayed, AnswerChoicesAppeared,
                               PickYourBed, GardenBedsRevealed, RoundEnded)

    static constexpr int32_t RoundCount = 6;
    static constexpr const char* LogPrefix = "#MushroomActivity#[MushroomActivity]";

    explicit MushroomActivity(const ActivityBlueprint& blueprint);
    ~MushroomActivity() override;

    Engine::Ref<MushroomCollectors> Collectors;
    int32_t RoundNumber = 0;
    ActivityState MushroomActivityState = ActivityState::NotStarted;
    Engine::Ref<MushroomCollectorHud> Hud;
    /// The places in the word list of the words this round offers, bed by bed.
    std::array<size_t, 3> RoundOptions{};

    /// The run's garden beds, in order: they go with the run.
    std::vector<Engine::Ref<GardenBed>> GardenBeds;
    /// The run's live mushrooms in the order they came up; one leaves when it is picked or
    /// goes, and the rest when the race ends.
    std::vector<Engine::Ref<Mushroom>> Mushrooms;
    /// One master of each kind of mushroom, made with the beds; every sprouted one is a clone.
    std::map<MushroomKind, Engine::Ref<Mushroom>> MushroomMasters;
    /// Raised each time a live mushroom leaves.
    Engine::Event<> MushroomsDeleted;
    /// Raised with the kind each time a power-up comes up.
    Engine::Event<MushroomKind> SpecialMushroomSpawned;
    /// The abilities the collectors hold in this race.
    Ability::Registry HeldAbilities;

    Engine::Event<> MushroomsSpawned;
    /// Raised when a reveal has sprouted all its things.
    Engine::Event<> SpawnMushroomsFinished;
    /// While set, a reveal's power-up slot grows an ordinary one (an introduction holds it).
    bool AbortSpecialMushroom = false;
    Engine::Event<Mushroom&, Physicals::Actor&> MushroomCollected;
    Engine::Event<int32_t> RoundEnded;
    Engine::Event<glm::vec3> CorrectBedIdentified;

    const MushroomAreaDetail& AreaDetail() const;
    /// The garden chosen for this run; none before loading has chosen it.
    Areas::AreaNames SelectedArea() const noexcept { return SelectedAreaName; }
    const MushroomActivityVariant& ActivityVariant() const { return AreaDetail().GameVariant(); }
    Engine::EnumKey BackgroundMusicFMODKey() const { return AreaDetail().Bgm; }
    const Engine::Ref<PresentOptions>& Presenter() const noexcept { return _presentOptions; }
    /// The collectors of this race; none before the race has started them.
    MushroomActivityGameState* GameState() const noexcept { return _gameState.get(); }
    /// The bed a point is next to, by its place in GardenBeds; -1 where it is next to none.
    int32_t GardenBedNextTo(glm::vec3 position) const;
    /// The bed the child stands next to; -1 where it stands by none, or is not in the race.
    int32_t GardenBedOfTheChild() const;
    const Engine::Ref<Physicals::Actor>& Squirrel() const noexcept { return _squirrel; }
    Physicals::Player* GetPlayer() const;
    WordListActivityAssetLoader& Assets() noexcept { return *AssetLoader; }
    /// The words a round offers: three from the cursor on, which moves past them and wraps.
    static std::array<size_t, 3> TakeOptions(size_t wordCount, size_t& cursor);
    static Tech::Vexel::Assets::AssetKey StudentMushroomAnimController();

    /// A picked mushroom's value goes to the collector's count, then the event tells the board.
    void StudentCollectedMushroom(Mushroom& mushroom, Physicals::Actor& student);
    /// Plays one of the race's sound events in the garden's variant.
    void PlayOneShot(Engine::EnumKey soundEvent);
    /// A running copy of one of the race's particle effects at a place, gone after the time
    /// (kept until deleted for 0).
    Engine::Ref<Physicals::Effect> SpawnEffect(Engine::EnumKey effect, glm::vec3 position,
                                               float lifetimeSeconds);
    Engine::Ref<Tech::Vexel::PhysicalGeneric> EffectMaster(Engine::EnumKey effect) const;
    /// Whether the race has made its particle effects, as it does when it loads.
    bool HasEffects() const noexcept { return !_effects.empty(); }

    void Suspend() override;
    void Resume() override;
    void HandleInput() override;
    /// The garden's race view.
    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    std::vector<Engine::Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override;
    Tech::Flow::Routine Cleanup() override;
    /// Brings the activity camera in on a point, looking at it as the activity camera looks,
    /// from the distance; back with ShowCamera.
    void CloseUpOn(glm::vec3 point, float distance, float seconds);
    /// Shakes the activity camera on the world's camera stack.
    void ScreenShake(float amount, int count);
    bool ScreenIsShaking() const;

protected:
    Tech::Flow::Routine LoadAllContent() override;
    void CreatePhysicals() override;
    void PostLoad() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Tech::Flow::Routine PlayRound(int32_t round, size_t& cursor);
    Tech::Flow::Routine WaitWhileBotsStunned();
    void GiveBackTheWorld();

    bool _gaveBack = false;
    std::unique_ptr<MushroomActivityGameState> _gameState;
    Engine::Ref<PresentOptions> _presentOptions;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _gate;
    Engine::Ref<BetweenRoundPullMushroom> _betweenRoundPullMushroom;
    Engine::Ref<Physicals::Actor> _squirrel;
    std::map<Engine::EnumKey, Engine::Ref<Tech::Vexel::PhysicalGeneric>> _effects;
    bool _inputEnabled = true;
    int32_t _playCount = 0;
};

} // namespace Client::Activities::MushroomCollector
