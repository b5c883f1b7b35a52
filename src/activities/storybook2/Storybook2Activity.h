#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/common/PageCurl.h"
#include "activities/storybook2/Storybook2ActivityData.h"
#include "activities/storybook2/Storybook2Book.h"
#include "activities/storybook2/Storybook2Overview.h"
#include "activities/storybook2/Storybook2UI.h"

#include "framework/flow/Coroutine.h"

#include "engine/core/Enum.h"
#include "engine/core/Event.h"

namespace Engine::UI {
class UIText;
}
namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Storybook2 {

class Storybook2Autoplay;

/// The spread storybook: a title page, then the book's spreads two pages at a time, turned with
/// the arrows by a curl. A tapped line is lit and read; a tapped bubble says its words; autoplay
/// reads both pages and turns by itself. Turning past the last spread completes the run.
class Storybook2Activity : public TypedActivityMainLoop<Storybook2ActivityData> {
public:
    using PageTurnDirection = Common::PageTurnDirection;
    explicit Storybook2Activity(const ActivityBlueprint& blueprint);
    /// A book read with other data than the blueprint's; a live book's spreads come from a
    /// book folder instead of the curriculum.
    Storybook2Activity(const ActivityBlueprint& blueprint, Engine::Ref<Storybook2ActivityData> data,
                       bool isLive);
    ~Storybook2Activity() override;

    std::vector<Storybook2Data> Spreads;
    /// Raised when the reader, not autoplay, turns to a spread.
    Engine::Event<> PlayerTurnedThePage;
    /// A tapped line: its index and its page side (0 left, 1 right).
    Engine::Event<int32_t, int32_t> PlayerClickedOnLine;
    Engine::Event<const Engine::Ref<Tech::Flow::Coroutine>&> SpeechBubbleClicked;
    Engine::Ref<Storybook2Book> Book;

    int32_t CurrentSpreadIndex() const noexcept { return _currentSpreadIndex; }
    bool IsTitlePage() const noexcept { return _currentSpreadIndex < 0; }
    /// A turn runs from the first fold of the corner to the end of the curl.
    bool IsTurning() const;
    const Engine::Ref<Tech::Flow::Coroutine>& PlayingDialogueCoro() const { return _playingDialogueCoro; }
    const Engine::Ref<Tech::Flow::Coroutine>& SpeechBubblePlayingCoro() const {
        return _speechBubblePlayingCoro;
    }
    Storybook2UI* UI() const { return _ui.Get(); }
    Storybook2Overview* Overview() const { return _pageOverview.Get(); }
    Storybook2Autoplay* Autoplay() const { return _autoplay.Get(); }
    const std::vector<Engine::Ref<Storybook2SpeechBubble>>& SpeechBubbles() const { return _speechBubbles; }
    /// The hot spots of the spread on display.
    const std::vector<Engine::Ref<Storybook2InvisibleButton>>& Interactables() const {
        return _interactables;
    }
    /// The title's narration and the title page's picture, when the book has them.
    bool HasTitleAudio() const { return _titleAudio != nullptr; }
    /// The title's narration sounds now.
    bool IsReadingTitle() const { return _titleReading && !_titleReading->IsDeleted(); }
    bool IsLiveStorybook() const noexcept { return _isLiveStorybook; }
    /// The sound of a page turning.
    static Engine::EnumKey PageTurnClipKey();

    /// Starts a turn to that spread unless one is under way: one turn at a time. Past the last
    /// spread the book is completed; below the first nothing happens.
    Engine::Ref<Tech::Flow::Coroutine> StartTurn(int32_t spreadIndex, bool playerTurnedThePage);
    Tech::Flow::Routine TurnToSpread(int32_t spreadIndex, bool playerTurnedThePage);
    /// Lights the line and reads it; the routine that reads it is returned.
    Engine::Ref<Tech::Flow::Coroutine> PlayDialogue(int32_t line, int32_t pageSide);
    /// A tap on a line: autoplay moves there; without autoplay the line is read.
    void ClickDialogue(int32_t line, int32_t pageSide);
    /// A tap on a speech bubble of the spread on display.
    void ClickSpeechBubble(size_t bubble);
    void QuitStorybook();
    /// Every spread at once; what was being read stops.
    void OpenPageOverview();
    /// Puts a spread on display without animation; what was being said stops first.
    void ApplySpread(const Storybook2Data& spread);
    const PageDataNonVexel& GetPage(int32_t pageSide) const;
    Engine::UI::UIText* GetTextComponent(int32_t pageSide) const;

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;
    Tech::Flow::Routine Cleanup() override;
    bool DisplayGMSequenceOnExit() const override { return false; }
    bool CreateActivityCameraAtStart() const override { return false; }
    bool DestroyActivityCameraAtFinish() const override { return false; }
    bool AllowStickerRewards() const override { return false; }
    Engine::Ref<Areas::Transitions::Transition> CreateEnterTransition(Tech::Vexel::Scope& scope) override;
    Engine::Ref<Areas::Transitions::Transition> CreateExitTransition(Tech::Vexel::Scope& scope) override;
    /// Turns the loaded book into spreads, the title picture and the title narration.
    virtual Tech::Flow::Routine LoadAllContentInternal();
    void SetTitleImage(Engine::Ref<Engine::Sprite> image) { _titleImage = std::move(image); }
    /// The downloaded book could not be had: the run says so instead of reading it.
    void SetBookUnavailable() noexcept { _bookUnavailable = true; }
    /// The overview shows these spreads; called when the spreads are known, before the scene.
    void InitializeOverview() {
        if (_pageOverview)
            _pageOverview->Initialize(Spreads);
    }

private:
    Tech::Flow::Routine LoadBook(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumStorybook2> book);
    Tech::Flow::Routine PlayLineIndex(PageDataNonVexel page, int32_t line);
    Tech::Flow::Routine InternalTurnToSpread(size_t spreadIndex, PageTurnDirection direction);
    Tech::Flow::Routine PlayTitleAudio(float delay);
    Tech::Flow::Routine PlaySpeechBubble(std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips,
                                         Engine::Ref<Storybook2SpeechBubble> bubble);
    void InitializeScene();
    void SetUpButtons();
    void CreateSpeechBubbles();
    void CreateInteractables();
    /// A tapped hot spot: its sparkle shines while its sound plays once.
    Tech::Flow::Routine PlayInteractable(Engine::Ref<Engine::Sound::AudioClip> clip,
                                         Engine::Ref<Storybook2InvisibleButton> spot);
    void ShowSpeechBubbles(bool shown);
    void StopNarration();

    Engine::Ref<Tech::Flow::Coroutine> _playingDialogueCoro;
    Engine::Ref<Tech::Flow::Coroutine> _speechBubblePlayingCoro;
    Engine::Ref<Tech::Flow::Coroutine> _currentClip;
    Engine::Ref<Tech::Flow::Coroutine> _turningCoro;
    Engine::Ref<Engine::Sprite> _titleImage;
    bool _bookUnavailable = false;
    Engine::Ref<Engine::Sound::AudioClip> _titleAudio;
    Engine::Ref<Storybook2Autoplay> _autoplay;
    Engine::Ref<Common::PageCurl> _pageCurl;
    Engine::Ref<Storybook2UI> _ui;
    Engine::Ref<Storybook2Overview> _pageOverview;
    Engine::Ref<Tech::FMOD::FMODEvent> _pageTurnFMODEvent;
    Engine::Ref<Storybook2SpeechBubble> _speechBubbleMaster;
    Engine::Ref<Storybook2InvisibleButton> _invisibleButtonMaster;
    Engine::Ref<Tech::Flow::Coroutine> _titlePageAudioTransient;
    Engine::Ref<Tech::Flow::Coroutine> _titleReading;
    std::vector<Engine::Ref<Storybook2SpeechBubble>> _speechBubbles;
    std::vector<Engine::Ref<Storybook2InvisibleButton>> _interactables;
    int32_t _currentSpreadIndex = -1;
    bool _sceneInitialised = false;
    bool _isLiveStorybook = false;
};

} // namespace Client::Activities::Storybook2
