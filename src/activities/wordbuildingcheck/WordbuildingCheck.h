#pragma once

#include "activities/phonicscheck/PhonicFlashCard.h"
#include "activities/phonicscheck/PhonicsCheckActivity.h"
#include "activities/phonicscheck/PhonicsCheckUI.h"

namespace Client::Activities::DigitalActivities::PhonicsCheck {

/// A word's card that shows the letters of each of its sounds side by side over the word.
class WordbuildingFlashCard : public PhonicFlashCard {
public:
    using PhonicFlashCard::PhonicFlashCard;

    bool IsKindOf(std::type_index type) const override {
        return type == std::type_index(typeid(WordbuildingFlashCard)) || PhonicFlashCard::IsKindOf(type);
    }

protected:
    std::vector<Engine::Weak<Engine::SceneObject>> CreateTexts() override;
    void SetExampleText() override;
    Engine::Ref<Tech::Vexel::Physical> CopyForClone() const override;
};

/// The wordbuilding check's screen: its cards sound their words out without stressing a sound.
class WordbuildingCheckUI : public PhonicsCheckUI {
public:
    using PhonicsCheckUI::PhonicsCheckUI;
    Engine::Ref<PhonicFlashCard> CreateCard(const WordElement& word, const AssetContainer& assets) override;

protected:
    std::string ViewName() const override { return "WordbuildingCheckUI"; }
    Engine::Ref<Tech::Vexel::Physical> CopyForClone() const override;
};

/// The wordbuilding check: the phonics check's pages with every sound of each word shown.
class WordbuildingCheckActivity : public PhonicsCheckActivity {
public:
    using PhonicsCheckActivity::PhonicsCheckActivity;

protected:
    Engine::Ref<PhonicsCheckUI> MakeUI() override;
};

class WordbuildingCheckActivityData : public WordListActivityData {
public:
    explicit WordbuildingCheckActivityData(std::vector<WordElement> words)
        : WordListActivityData(std::move(words), "Wordbuilding Check") {}
    /// The words of a lesson's word list; anything else is refused with NotImplementedError.
    explicit WordbuildingCheckActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source)
        : WordListActivityData(LessonWords(source, false), "Wordbuilding Check") {}
};

/// The wordbuilding check as the registry knows it: any eight words or more.
struct WordbuildingCheckGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::WordbuildingCheck;
    static constexpr int32_t MinimumLearningElements = 8;
    using MainLoop = WordbuildingCheckActivity;
    using Data = WordbuildingCheckActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
};

} // namespace Client::Activities::DigitalActivities::PhonicsCheck
