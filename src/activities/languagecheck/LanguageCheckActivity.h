#pragma once

#include "activities/ActivityBeat.h"
#include "activities/activities2d/ActivityMainLoop2D.h"
#include "activities/digital/EmptyScene.h"
#include "activities/languagecheck/LanguageCheckAssetLoader.h"
#include "activities/languagecheck/LanguageCheckGame.h"

#include "framework/flow/Transient.h"

#include "engine/core/Event.h"

#include <string>
#include <vector>

namespace Engine {
class Texture;
}
namespace Client::Activities::Common {
class BaseBackgroundScene;
}
namespace Client::Activities::DigitalActivities::Common::Physicals {
class BaseFlashCard;
class SmallFlashCard;
class DynamicFlashCard;
} // namespace Client::Activities::DigitalActivities::Common::Physicals

namespace Client::Activities::DigitalActivities::LanguageCheck {

class LanguageCheckUI;
using Structure = Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;

enum class PageNavigationDirection : int32_t { Left = -1, Right = 1, Refresh = 0 };

/// One card of one page: its picture, the sentence it shows and says, and for a question's
/// answer the question too.
class LanguageCheckFlashCard : public Tech::Flow::Transient {
public:
    using Clips = GameWorld::Learning::Assets::SpokenAudio;

    LanguageCheckFlashCard(Tech::Vexel::Scope& scope,
                           Engine::Ref<Common::Physicals::BaseFlashCard> cardPhysical,
                           Engine::Ref<Engine::Texture> picture, Clips answerClips, std::string answerText,
                           Clips questionClips, std::string questionText);

    std::string QuestionText, AnswerText;
    Clips QuestionClips;
    Engine::Ref<Common::Physicals::BaseFlashCard> CardPhysical;
    Engine::Event<LanguageCheckFlashCard&> Clicked;

    bool HasQuestion() const { return !QuestionText.empty(); }
    void SetActive(bool active);
    void SetParentAndReset(Engine::SceneObject& parent);
    Engine::Ref<Tech::Flow::Transient> PlayQuestionAudio();
    Engine::Ref<Tech::Flow::Transient> PlayAnswerAudio();

private:
    Engine::Ref<Tech::Flow::Transient> Play(const Clips& clips);

    Clips _answerClips;
    Engine::Weak<Tech::Vexel::Scope> _scope;
};

/// The cards of one page and its question; valid once it holds a card.
class LanguageCheckPresentationPage {
public:
    Engine::Ref<Structure> QuestionStructure;
    std::vector<Engine::Ref<LanguageCheckFlashCard>> Cards;
    Engine::Ref<AssetContainer> Assets;
    bool IsValid = false;
    bool LargeContent = false;

    /// A missing card is logged and left out; an added card is hidden until its page shows.
    void Add(const Engine::Ref<LanguageCheckFlashCard>& card);
};

class LanguageCheckActivity;

/// Turns the data source's pages into presentation pages, cloning a card for each sentence.
class PageProcessor : public TypedActivityBeat<LanguageCheckActivity> {
public:
    PageProcessor(LanguageCheckActivity& activity,
                  Engine::Ref<Common::Physicals::SmallFlashCard> flashCardMaster,
                  Engine::Ref<Common::Physicals::DynamicFlashCard> dynamicFlashCardMaster);

    std::vector<LanguageCheckPresentationPage>
    Process(const std::vector<Engine::Ref<Classroom::Curriculum::CurriculumLanguageCheckPage>>& pages);

private:
    Engine::Ref<LanguageCheckFlashCard> MakeCard(const Structure* answer, const Structure* question,
                                                 bool largeContent);

    Engine::Ref<Common::Physicals::SmallFlashCard> _flashCardMaster;
    Engine::Ref<Common::Physicals::DynamicFlashCard> _dynamicFlashCardMaster;
};

/// The language check: the lesson's sentence patterns page by page. Cards show and say their
/// sentence; nothing is scored and it runs until the teacher leaves it, except that data with
/// no page to show ends it at once.
class LanguageCheckActivity
    : public Activities2D::ActivityMainLoop2D<Common::Scenes::EmptyScene, LanguageCheckAssetLoader,
                                              LanguageCheckActivityData> {
public:
    static constexpr const char* LogPrefix = "#LanguageCheckActivity#[LanguageCheckActivity]";

    explicit LanguageCheckActivity(const ActivityBlueprint& blueprint);
    ~LanguageCheckActivity() override;

    bool CreateActivityCameraAtStart() const override { return false; }
    void Navigate(PageNavigationDirection direction);
    static void SetCardsActive(const LanguageCheckPresentationPage& page, bool active);

    int32_t CurrentPageIndex() const noexcept { return _currentPageIndex; }
    const std::vector<LanguageCheckPresentationPage>& PresentationPages() const noexcept {
        return _presentationPages;
    }
    const LanguageCheckPresentationPage& CurrentPresentationPage() const {
        return _presentationPages.at(static_cast<size_t>(_currentPageIndex));
    }
    LanguageCheckUI* UI() const { return _ui.Get(); }

protected:
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    void SetUpBackground();

    int32_t _currentPageIndex = 0;
    Engine::Ref<Common::Physicals::SmallFlashCard> _smallFlashCardMaster;
    Engine::Ref<Common::Physicals::DynamicFlashCard> _largeFlashCardMaster;
    std::vector<LanguageCheckPresentationPage> _presentationPages;
    Engine::Ref<LanguageCheckUI> _ui;
    Engine::Ref<Activities::Common::BaseBackgroundScene> _backgroundScene;
    Engine::Ref<Engine::Object> _backgroundTexture;
};

} // namespace Client::Activities::DigitalActivities::LanguageCheck
