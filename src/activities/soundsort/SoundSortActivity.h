#pragma once

#include "activities/GameConfiguration.h"
#include "activities/SoundSortActivityData.h"
#include "activities/SoundSortAssetLoader.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/digital/RoundGame.h"
#include "activities/soundsort/SoundSortPhysicals.h"
#include "activities/soundsort/SoundSortRules.h"

#include <memory>
#include <string>
#include <vector>

namespace Tech::FMOD {
class FMODEvent;
}
namespace Client::Layouts::Activities::DigitalActivities::SoundSort::SoundSortScene {
class SoundSortSceneLayout;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

namespace Client::Activities::DigitalActivities::SoundSort {

/// The wooden table of sound sort: its background and the place of the rows.
class SoundSortScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::DigitalActivities::SoundSort::SoundSortScene::SoundSortSceneLayout;

    SoundSortScene();
    ~SoundSortScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    /// Bound on first use, once the scene has loaded.
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

/// Sound sort: rows that start with a sound's letter, each with up to three empty slots, and
/// below them pictures of the rows' words and of others. The child drags each picture onto a
/// slot of the row whose sound it has; a right drop stays, a wrong one goes back. One round with
/// fewer than three sounds, three rounds otherwise; nothing is scored, and the classroom's
/// edition offers another go at the end. Its ready piece is its own splash screen, which shows
/// the sounds to sort.
class SoundSortActivity
    : public Common::RoundGame<SoundSortScene, SoundSortAssetLoader, SoundSortActivityData> {
public:
    using Tile = UIs::PhonemeElement;
    using Slot = UIs::PhonemeSlot;

    static constexpr int32_t NumberOfRoundsMax = 3;
    static constexpr int32_t NumberOfItemsInRow = 3;
    static constexpr int32_t NumberOfRowsMax = 2;
    static constexpr int32_t NumberOfDistractions = 3;
    /// The distance between two slots' centres, in world units.
    static constexpr float SlotPitch = 1.2f;
    /// "Sound Sort" in the interface language: the top bar's and the ready screen's title.
    static std::string Title();
    std::string GameTitle() const override { return Title(); }
    static constexpr const char* LogPrefix = "#SoundSortActivity#[SoundSortActivity]";

    explicit SoundSortActivity(const ActivityBlueprint& blueprint);
    ~SoundSortActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }

    // What a script and the tests read.
    UIs::SplashScreen* Splash() const { return _splashScreen.Get(); }
    Common::UIs::TopUI* TopBar() const { return _topUI.Get(); }
    const std::vector<Engine::Ref<Slot>>& Slots() const noexcept { return _targetSlots; }
    const std::vector<Engine::Ref<Tile>>& Tiles() const noexcept { return _tiles; }
    /// The rounds played, each by its rows' letters joined with "+" ("s+a").
    const std::vector<std::string>& PlayedRounds() const noexcept { return _playedRounds; }
    /// A round's tiles are spread and take drags.
    bool Playing() const noexcept { return _playing; }
    /// The row (from 0) of the tile's word, or -1 for a distraction.
    int32_t RowOf(const Tile& tile) const;

protected:
    void CreatePhysicals() override;
    /// None: the splash screen is the ready piece.
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override { return {}; }
    /// A lesson's list may hold no word: there is no row to sort into.
    std::string Refusal() const override;
    /// As many rounds as the sounds' queue fills, at most the plan's.
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine LoadRoundContent() override;
    /// The splash screen with the sounds, the common overlay hidden while it is up.
    Tech::Flow::Routine ShowReady() override;
    Tech::Flow::Routine BeginPlay() override;
    /// One question, answered once the round's words are all sorted.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The round's tiles stop, and the celebration.
    Tech::Flow::Routine AfterRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;

private:
    Tech::Flow::Routine DealRound(std::vector<SoundSortActivityData::Groups::value_type> rows);
    void BuildRow(int32_t row, const SoundSortActivityData::Groups::value_type& phonic, int32_t rows);
    Engine::Ref<Tile>
    MakeTile(const SoundSortActivityData::Groups::value_type::second_type::value_type& word);
    Tech::Flow::Routine SpreadAround();
    void Drag(Tile& tile);
    void Drop(Engine::Weak<Tile> tile);
    void SendBack(Tile& tile);

    Engine::Ref<UIs::SplashScreen> _splashScreen;
    Engine::Ref<Common::UIs::TopUI> _topUI;
    std::vector<Engine::Ref<Slot>> _targetSlots;
    std::vector<Engine::Ref<Tile>> _tiles;
    std::vector<int32_t> _tileRows;
    Engine::Ref<Tile> _phonemeElementMaster;
    Engine::Ref<Slot> _phonemeSlotMaster;
    Engine::Ref<Tech::FMOD::FMODEvent> _incorrectSound, _correctSound;
    Engine::Ref<Tech::Flow::Barrier> _barrier;
    std::vector<std::string> _playedRounds;
    bool _playing = false;
    /// The sounds in the order the rounds play them.
    std::vector<int32_t> _queue;
    int32_t _rows = 0;
};

/// Sound sort as the registry knows it: its content comes from a lesson's sound-sort data
/// source alone, of six words or more.
struct SoundSortGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::SoundSort;
    static constexpr int32_t MinimumLearningElements = 6;
    using MainLoop = SoundSortActivity;
    using Data = SoundSortActivityData;
    /// Nothing reaches the learning model, and the run's end sets neither Completed nor a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    static void RegisterDataMakers();
};

} // namespace Client::Activities::DigitalActivities::SoundSort
