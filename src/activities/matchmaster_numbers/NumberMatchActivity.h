#pragma once

#include "activities/ActivityData.h"
#include "activities/GameConfiguration.h"
#include "activities/WordListActivityData.h"
#include "activities/common/NumbersAssetLoader.h"
#include "activities/matchmaster/MatchMasterActivityBase.h"
#include "localisation/Strings.h"

namespace Client::Activities::DigitalActivities::NumberMatch {

/// The tuning of number match.
struct NumberMatchActivitySettings {
    /// The numbers whose voices, numerals and dominoes load; the rows take those below it.
    static constexpr int32_t MaxNumbers = 15;
};

/// The domino pictures of the numbers, the first that of one.
class NumbersMatchAssetLoader : public Engine::Object {
public:
    Tech::Flow::Routine LoadDominoesGraphics(Engine::Ref<Tech::Vexel::Scope> scope, int32_t maxNumberToLoad);
    /// Throws for a number that was not loaded.
    Engine::Ref<Engine::Sprite> GetDominoesSprite(int32_t number) const;
    int32_t Count() const { return static_cast<int32_t>(_dominoesGraphics.size()); }

private:
    std::vector<Engine::Ref<Engine::Sprite>> _dominoesGraphics;
};

/// Number match: the rows are the numbers 1 to 14; each label shows the domino of its number
/// and its tile the numeral, and a press says the number.
class NumberMatchUpActivityBase
    : public MatchMaster::MatchMasterActivityBase<ActivityData, DummyAssetLoader> {
public:
    explicit NumberMatchUpActivityBase(const ActivityBlueprint& blueprint);
    ~NumberMatchUpActivityBase() override;

    std::string Title() const override { return Client::Strings::Activity::MatchMaster::Numbers(); }
    Tech::Vexel::Assets::AssetKey ReadyScreenMouldKey() const override;

protected:
    /// The numbers' voices, numerals and dominoes, then the pool.
    Tech::Flow::Routine LoadRoundContent() override;
    Tech::Flow::Routine
    GetVocabPhysicalData(std::function<void(std::vector<MatchMaster::VocabPhysicalData>)> delivered) override;
    Engine::Ref<VocabPhysical> CreateVocabPhysical(VocabPhysical& master, const std::string& text,
                                                   Engine::Ref<Engine::Sprite> sprite,
                                                   Engine::Ref<Engine::Sound::AudioClip> audioClip,
                                                   MatchMaster::VocabTileType type) override;

private:
    Engine::Ref<Activities::Common::NumbersAssetLoader> _numbersAssetLoader;
    Engine::Ref<NumbersMatchAssetLoader> _numbersMatchAssetLoader;
};

/// Number match reads nothing of the chosen words.
class NumberMatchActivityData : public ActivityData {
public:
    explicit NumberMatchActivityData(const std::vector<WordElement>&) {}
};

/// Number match as the registry knows it: words read or heard that the world does not leave
/// out, though it shows none of them.
struct NumberMatchGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::NumberMatchUps;
    static constexpr int32_t MinimumLearningElements = 1;
    using MainLoop = NumberMatchUpActivityBase;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = NumberMatchActivityData;
    /// It counts its own numbers, so its lesson entries bring no data.
    using LessonData = ActivityData;
};

} // namespace Client::Activities::DigitalActivities::NumberMatch
