#pragma once

#include "activities/languagecheck/LanguageCheckAssetLoader.h"

#include "framework/scene/Physical.h"

#include <glm/vec3.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class SceneObject;
}
namespace Client::Layouts::Activities::DigitalActivities::Common::UIs::LanguageCheck {
class LanguageCheckLayout;
}

namespace Client::Activities::DigitalActivities::LanguageCheck {

class LanguageCheckFlashCard;

/// The whole screen of one page of the check: the page counter with its arrows, the question
/// at the top, the cards in one or two rows (or a block of large cards) ten at a time with
/// arrows of their own, and the bubble that shows and says a tapped card's sentence.
class LanguageCheckUI : public Tech::Vexel::CloneableWrapper<LanguageCheckUI, Tech::Vexel::Physical> {
public:
    using Layout = Layouts::Activities::DigitalActivities::Common::UIs::LanguageCheck::LanguageCheckLayout;
    using Clips = GameWorld::Learning::Assets::SpokenAudio;

    static constexpr int32_t NavLeft = -1;
    static constexpr int32_t NavRight = 1;
    /// Above this many cards a sub-page splits them over two rows.
    static constexpr int32_t CardsPerRow = 4;
    static constexpr int32_t MaxItemsPerSubPage = 10;
    static constexpr float TextFeedbackScale = 1.15f;
    static constexpr float TextFeedbackTime = 0.15f;
    static constexpr const char* LogPrefix = "#LanguageCheckUI#[LanguageCheckUI]";

    LanguageCheckUI(Tech::Vexel::Scope& scope, Engine::Ref<LanguageCheckAssetLoader> assetLoader);
    LanguageCheckUI(const LanguageCheckUI& other);
    ~LanguageCheckUI() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    void SetLeftNavigationEvent(std::function<void()> action);
    void SetRightNavigationEvent(std::function<void()> action);
    void SetState(std::vector<Engine::Ref<LanguageCheckFlashCard>> cards,
                  Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure> question,
                  bool canGoLeft, bool canGoRight, const std::string& pageText, bool largeContent);
    /// None empties the question text; a page without a question, or a question without the
    /// narrator's recording, is silent rather than saying the previous question.
    virtual void SetQuestion(const Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure* structure);
    virtual void QuestionClickedProc() { GrammarSentenceButton_OnClick(); }
    virtual void CardClickedProc(LanguageCheckFlashCard& card) { Card_Clicked(card); }
    void SetUpQuestionText(const std::string& text);
    void SetUpQuestionAudio(const Clips* clips);
    void NavigateSubPagination(int32_t direction);
    /// Throws for a direction other than NavLeft or NavRight.
    void SetSubPaginationActive(int32_t direction, bool active);
    void Card_Clicked(LanguageCheckFlashCard& card);
    void GrammarSentenceButton_OnClick();
    /// Plays the clips in turn; with none, a transient that has already ended.
    Engine::Ref<Tech::Flow::Transient> TryPlayClips(const Clips& clips);
    void RebuildText();

    const Layout& GetLayout() const { return *_layout; }
    int32_t CurrentSubPage() const noexcept { return _currentSubPagination; }
    int32_t LastSubPage() const noexcept { return _maxPages; }
    const Clips& QuestionClips() const noexcept { return _questionSentenceClips; }
    const std::string& CurrentQuestion() const noexcept { return _currentQuestion; }
    const std::vector<Engine::Ref<LanguageCheckFlashCard>>& Cards() const noexcept { return _cards; }
    /// The tap's feedback still running; none once it has ended.
    Tech::Flow::Transient* CurrentFeedback() const;
    /// What that feedback is saying now; none when quiet.
    Tech::Flow::Transient* CurrentAudio() const {
        auto* audio = _currentAudio.Get();
        return audio && !audio->IsDeleted() ? audio : nullptr;
    }

protected:
    void PostInstantiate() override;

private:
    void LayoutCards();
    void StopFeedback();
    void StartFeedback(Engine::Ref<Tech::Flow::Transient> feedback);
    void Subscribe(LanguageCheckFlashCard& card);
    Tech::Flow::Routine CardRoutine(Engine::Ref<LanguageCheckFlashCard> card);
    Tech::Flow::Routine QuestionRoutine();
    Tech::Flow::Routine PlayTextFeedback(Engine::Weak<Engine::SceneObject> target, float scale, float time,
                                         Engine::Ref<Tech::Flow::Transient> audio);
    void ResetScales();

    std::unique_ptr<Layout> _layout;
    Clips _questionSentenceClips;
    std::string _currentQuestion;
    std::vector<Engine::Ref<LanguageCheckFlashCard>> _cards;
    Engine::Ref<LanguageCheckAssetLoader> _assetLoader;
    glm::vec3 _defaultGrammarSentenceTextPosition{0.0f};
    Engine::Ref<Tech::Flow::Transient> _currentFeedback;
    /// What the running feedback says; it stops with the feedback, so two sentences never overlap.
    Engine::Weak<Tech::Flow::Transient> _currentAudio;
    int32_t _currentSubPagination = 0;
    int32_t _maxPages = -1;
    bool _largeContent = false;
};

} // namespace Client::Activities::DigitalActivities::LanguageCheck
