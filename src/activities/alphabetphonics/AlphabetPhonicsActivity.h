#pragma once

#include "activities/GameConfiguration.h"
#include "activities/PhonicsLevelActivityData.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/activities2d/ActivityScene2D.h"
#include "activities/alphabetphonics/AlphabetPhonicsPhysicals.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Client::Layouts::Activities::AlphabetPhonics::AlphabetPhonicsScene {
class AlphabetPhonicsSceneLayout;
}

namespace Client::Activities::AlphabetPhonics {

/// The flat view of alphabet phonics: its backdrop and the place of a word's child.
class AlphabetPhonicsScene : public Activities2D::ActivityScene2D {
public:
    using Layout = Layouts::Activities::AlphabetPhonics::AlphabetPhonicsScene::AlphabetPhonicsSceneLayout;

    AlphabetPhonicsScene();
    ~AlphabetPhonicsScene() override;

    std::optional<Tech::Vexel::Assets::AssetKey> SceneName() const override;
    Layout& SceneLayout();

private:
    std::unique_ptr<Layout> _layout;
};

/// The words of one letter, each by its picture's key and the key's name.
struct LetterWord {
    Tech::Vexel::Assets::AssetKey Key;
    std::string KeyText;
};
/// The letter's words in their table's order; none for a character that is not a letter.
std::vector<LetterWord> LetterWords(char16_t letter);

/// Alphabet phonics: a letter, chosen on the panel or given by the lesson, shown in both cases
/// with its introduction, then three pictures of words that have it with the letter coloured
/// in each word and the word said, and a closing; Previous and Next step back and on. It
/// registers no results; the run ends after the closing.
class AlphabetPhonicsActivity
    : public Activities2D::ActivityMainLoop2D<AlphabetPhonicsScene, DummyAssetLoader,
                                              PhonicsLevelActivityData> {
public:
    static constexpr const char* VocabPhysicalPrefix = "AlphabetPhonics";

    explicit AlphabetPhonicsActivity(const ActivityBlueprint& blueprint);
    ~AlphabetPhonicsActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }

    // What a script and the tests read.
    AlphabetSelectionUI* Selection() const { return _selectionUI.Get(); }
    NavigationUI* Navigation() const { return _navigationUI.Get(); }
    LetterText* Letter() const { return _letterText.Get(); }
    VocabText* Word() const { return _vocabText.Get(); }
    Tech::Vexel::Physical* Picture() const { return _vocabPhysical.Get(); }
    const std::vector<std::string>& StepNames() const noexcept { return _stepNames; }
    bool ParameterIsGiven() const noexcept { return _parameterIsGiven; }
    bool Over() const noexcept { return HasEnded(); }

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    using Step = std::pair<std::function<Tech::Flow::Routine()>, std::function<void()>>;

    void PopulateContentForAlphabet(char16_t letter);
    std::vector<LetterWord> MakeVocabList(char16_t letter);
    Tech::Flow::Routine PresentVocab(LetterWord word);
    void ResetVocab();
    void NavigationUI_IndexIntervened(int32_t previous, int32_t next);

    Engine::Ref<AlphabetButton> _buttonMaster;
    Engine::Ref<AlphabetSelectionUI> _selectionUI;
    Engine::Ref<LetterText> _letterText;
    Engine::Ref<VocabText> _vocabTextMaster;
    Engine::Ref<NavigationUI> _navigationUI;
    Engine::Ref<VocabText> _vocabText;
    Engine::Ref<Tech::Vexel::Physical> _vocabPhysical;
    std::vector<Step> _sequences;
    std::vector<std::string> _stepNames;
    Engine::Ref<Tech::Flow::Transient> _sequenceCoro;
    Engine::Ref<Tech::FMOD::FMODEvent> _vocabNarrative;
    bool _parameterIsGiven = false;
    char16_t _preselectedAlphabet = u'A';
};

/// Alphabet phonics as the registry knows it: chosen words make the default data, so the child
/// picks the letter; a lesson's phonics level gives its letter.
struct AlphabetPhonicsGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::AlphabetPhonics;
    static constexpr int32_t MinimumLearningElements = 8;
    using MainLoop = AlphabetPhonicsActivity;
    using Data = PhonicsLevelActivityData;
    /// A presentation with no answers: its end sets neither Completed nor a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    static void RegisterDataMakers();
};

} // namespace Client::Activities::AlphabetPhonics
