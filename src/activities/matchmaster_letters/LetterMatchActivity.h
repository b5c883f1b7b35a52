#pragma once

#include "activities/matchmaster/MatchMasterActivity.h"
#include "localisation/Strings.h"

#include "engine/core/Color.h"

namespace Client::Activities::DigitalActivities::LetterMatch {

/// The tuning of letter match.
struct LetterMatchActivitySettings {
    /// The cap of every letter's size when it sizes itself.
    static constexpr float MaxFontSize = 7.0f;
    /// A letter's size on its tile, in world units.
    static constexpr float LetterFontSize = 1.1f;
    /// How likely a row's label is the upper-case letter.
    static constexpr float CaptilizeChance = 0.5f;
};

/// Letter match: the rows are the letters a to z; each label shows its letter in one case and
/// its tile in the other, every letter of a round in a colour of its own. Nothing is said.
class LetterMatchActivityBase : public MatchMaster::MatchMasterActivity {
public:
    static constexpr const char* Alpha = "abcdefghijklmnopqrstuvwxyz";

    explicit LetterMatchActivityBase(const ActivityBlueprint& blueprint);
    ~LetterMatchActivityBase() override;

    std::string Title() const override { return Client::Strings::Activity::MatchMaster::Letters(); }
    Tech::Vexel::Assets::AssetKey ReadyScreenMouldKey() const override;
    /// The eight colours of the letters, in their order.
    static std::vector<Engine::Color> PossibleColors();

protected:
    Tech::Flow::Routine
    GetVocabPhysicalData(std::function<void(std::vector<MatchMaster::VocabPhysicalData>)> delivered) override;
    void InitRowData() override;
    Engine::Ref<VocabPhysical> CreateVocabPhysical(VocabPhysical& master, const std::string& text,
                                                   Engine::Ref<Engine::Sprite> sprite,
                                                   Engine::Ref<Engine::Sound::AudioClip> audioClip,
                                                   MatchMaster::VocabTileType type) override;
    void ClearAndReset() override;

private:
    Engine::Color GetRandomColor();

    std::vector<Engine::Color> _usedColors;
    std::vector<Engine::Color> _possibleColors;
    bool _captilizeTarget = false;
};

/// Letter match needs no words: its data is a word list without any.
class LetterMatchActivityData : public WordListActivityData {
public:
    explicit LetterMatchActivityData(std::vector<WordElement> = {})
        : WordListActivityData({}, "Letter Match", AllowNoWords{}) {}
};

/// Letter match as the registry knows it.
struct LetterMatchGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::LetterMatch;
    static constexpr int32_t MinimumLearningElements = 1;
    using MainLoop = LetterMatchActivityBase;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = LetterMatchActivityData;
};

} // namespace Client::Activities::DigitalActivities::LetterMatch
