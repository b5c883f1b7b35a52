#pragma once

#include "activities/PhonicsWordListActivityData.h"
#include "activities/PhonicsWordListAssetLoader.h"
#include "activities/digital/RoundGame.h"
#include "activities/flashphonics/FlashPhonicsRules.h"
#include "activities/flashphonics/FlashPhonicsScene.h"

#include "engine/core/Color.h"

#include <optional>
#include <vector>

namespace Engine::Sound {
class AudioClip;
}
namespace Tech::FMOD {
class FMODEvent;
}
namespace GameWorld::Learning::Assets {
class PhonemeAssets;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class ScoreTimeCrossUI;
}

namespace Client::Activities::Activities2D::FlashPhonics {

namespace UIs {
class PhonicGrid;
class PhonicPhysical;
class SplashScreen;
} // namespace UIs

/// Flash phonics: after a page that names the lesson's sounds, a minute in which tiles of the
/// focus phonic pop up in pairs (its letters and a picture of the focus word) on twenty cells,
/// and now and then a tile of another phonic. A tap on a focus tile scores, one on the other
/// sound costs one of three lives; the minute or the third life ends the game. It registers no
/// results; in the classroom a "Game Over" popup with the score offers another go. It is a round
/// game of one round, which the minute or the lives cut, after its start page.
class FlashPhonicsActivity
    : public DigitalActivities::Common::RoundGame<FlashPhonicsScene, PhonicsWordListAssetLoader,
                                                  PhonicsWordListActivityData> {
public:
    using Tuning = FlashPhonicsTuning;
    using Phonic = PhonicsWordListActivityData::Phonic;
    using Word = PhonicsWordListActivityData::Word;

    explicit FlashPhonicsActivity(const ActivityBlueprint& blueprint);
    ~FlashPhonicsActivity() override;

    /// True when the tile is of the focus phonic; scores it, else takes a life.
    bool IsPhonicElementCorrect(UIs::PhonicPhysical& element);

    // What a script and the tests read.
    UIs::SplashScreen* Splash() const;
    DigitalActivities::Common::UIs::ScoreTimeCrossUI* Bar() const;
    const std::vector<Engine::Ref<UIs::PhonicGrid>>& Cells() const noexcept { return _phonicGrids; }
    const std::vector<Engine::Ref<UIs::PhonicPhysical>>& Elements() const noexcept { return _phonicElements; }
    const Phonic& FocusPhonic() const noexcept { return _focusPhonic; }
    const Phonic& DistractPhonic() const noexcept { return _distractPhonic; }
    const Word& FocusWord() const noexcept { return _focusWord; }
    bool HasDistraction() const;
    /// The focus tiles pressed in play, and the other tiles pressed (each a life lost).
    int32_t Score() const { return AnswerCounts().Right; }
    int32_t Crosses() const { return AnswerCounts().Wrong; }
    /// How many pair and distraction spawns have run, and how many of them placed a tile.
    int32_t PairSpawns() const noexcept { return _pairSpawns; }
    int32_t DistractionsPlaced() const noexcept { return _distractionsPlaced; }

protected:
    void CreatePhysicals() override;
    /// The display name of the classroom's flash phonics activity, the start page's title.
    std::string GameTitle() const override;
    /// None: the start page that names the sounds is the game's ready piece.
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override { return {}; }
    Tech::Flow::Routine LoadRoundContent() override;
    std::string Refusal() const override;
    RoundPlan DeclarePlan() const override;
    Tech::Flow::Routine ShowReady() override;
    Tech::Flow::Routine BeginPlay() override;
    Tech::Flow::Routine PlayRound(int32_t round) override;
    Tech::Flow::Routine EndPlay() override;
    Tech::Flow::Routine Debrief() override;
    Tech::Flow::Routine ExitActivityInternal() override;
    /// A quit stops the spawns before the board goes, whatever frame it comes at.
    Tech::Flow::Routine Cleanup() override;

private:
    void ChoosePhonics();
    Tech::Flow::Routine PrepareDistraction();
    Tech::Flow::Routine LoadBackground();
    void BuildGrid();
    void StartFocusSpawner();
    void SpawnPhonicElements();
    void SpawnDistractPhonicElement();
    Engine::Ref<UIs::PhonicPhysical> MakeElement(const PlacedTile& placed);
    void RegisterElement(UIs::PhonicPhysical& element, int32_t cell);
    void PlayVoice(Engine::Ref<Engine::Sound::AudioClip> clip);
    void StopSpawners();

    Engine::Ref<UIs::SplashScreen> _splashScreen;
    Engine::Ref<DigitalActivities::Common::UIs::ScoreTimeCrossUI> _myTopUI;
    Engine::Ref<UIs::PhonicGrid> _phonicGridMaster;
    Engine::Ref<UIs::PhonicPhysical> _phonicElementMaster;
    std::vector<Engine::Ref<UIs::PhonicGrid>> _phonicGrids;
    std::vector<Engine::Ref<UIs::PhonicPhysical>> _phonicElements;
    PhonicsWordListActivityData::Groups _learningData;
    Word _focusWord;
    Phonic _focusPhonic, _distractPhonic;
    Engine::Ref<GameWorld::Learning::Assets::PhonemeAssets> _distractPhonemeAsset;
    Engine::Ref<Tech::FMOD::FMODEvent> _spawnSpawnSound, _gameEndSound;
    Engine::Ref<Tech::Flow::Timer> _clock, _elementSpawnTimer, _distractionSpawnTimer;
    Engine::Ref<Tech::Flow::Transient> _voice;
    Engine::Color _letterColor{1, 1, 1, 1};
    PhonicBoard _board;
    int32_t _pairSpawns = 0;
    int32_t _distractionsPlaced = 0;
};

} // namespace Client::Activities::Activities2D::FlashPhonics
