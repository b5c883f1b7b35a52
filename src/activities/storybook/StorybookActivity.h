#pragma once

#include "activities/ActivityMainLoop.h"
#include "activities/MediaActivityData.h"
#include "activities/common/PageCurl.h"
#include "activities/storybook/StoryBookPage.h"
#include "activities/storybook/StorybookPieces.h"

#include "layouts/Storybooks.h"

#include "framework/scene/PhysicalGeneric.h"

#include <glm/gtc/quaternion.hpp>

#include <map>

namespace Tech::FMOD {
class FMODEvent;
}

namespace Client::Activities::Storybook {

class StorybookPlatformBeat;

/// The page-turning storybook: a book of a curriculum topic opens, then its pages play one
/// after another, each with its clip and narration and then its answer; after the right page
/// of a spread the child turns the page with the arrow, drawn by the page curl. The run is
/// completed when the last page has been read; it registers no learning result.
class StorybookActivity : public TypedActivityMainLoop<TopicStorybookActivityData> {
public:
    using PageTurnDirection = Common::PageTurnDirection;
    using ButtonsLayout = Client::Layouts::Activities::Storybook::Misc::Buttons::ButtonsLayout;

    static constexpr float CamPosOffsetFromBook = 2.2376416f;
    static constexpr float OpenBookTime = 2;
    static constexpr float CloseBookTime = 1.5f;
    static constexpr const char* LogPrefix = "#StorybookActivity#[StorybookActivity]";

    explicit StorybookActivity(const ActivityBlueprint& blueprint);
    ~StorybookActivity() override;

    /// True from the start of the run until the book is open.
    bool TitlePageIsTurning = false;

    /// The page curl is turning or the book is still opening.
    bool IsTurning() const;
    /// Back turns exist only in the developer build, with its switch or its configuration.
    static bool EnableLeftPageTurn();
    /// Pages end at once up to the next right page, in development builds with the switch on.
    static bool SkipPage();
    static void SetSkipPage(bool skip);
    /// Asks for a turn; a back turn is refused where EnableLeftPageTurn is off or before page 2.
    void OnPageClick(bool turnRight);
    void SetTutorialActive(bool active);

    Engine::UI::RectTransform* InteractiveButtonsParent() const;
    StoryBookPage* CurrentPage() const { return _currentPage.Get(); }
    int32_t DisplayedPageIndex() const noexcept { return _displayedPageIndex; }
    int32_t PageCount() const;
    StorybookTutorial* Tutorial() const { return _storybookTutorial.Get(); }
    StorybookHud* Hud() const { return _storybookHud.Get(); }
    const ButtonsLayout* Buttons() const { return _buttonsLayout ? &*_buttonsLayout : nullptr; }
    Storybook* Book() const { return _storybook.Get(); }
    StorybookPlatformBeat* PlatformBeat() const { return _platformBeat.Get(); }
    /// Waiting for the child to turn the page.
    bool WaitingForTurn() const noexcept { return _waitingForTurn; }
    /// The index the turn after `index` lands on, forward or back, within the book.
    static int32_t NextIndex(int32_t index, bool forward, int32_t pageCount);
    bool HasOpenedStorybook() const noexcept { return _hasOpenedStorybook; }
    /// Whether the game holds the book of that identifier: its page template and its scripts.
    static bool HasBook(const std::string& bookId);

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;
    Tech::Flow::Routine Cleanup() override;
    bool DisplayGMSequenceOnExit() const override { return false; }
    /// The camera takes over the child's view where it is; it blends back when the run ends.
    Enums::LerpMode GetStartLerpMode() const override { return Enums::LerpMode::Snap; }
    Enums::LerpMode GetEndLerpMode() const override { return Enums::LerpMode::Smooth; }
    bool AllowStickerRewards() const override { return false; }
    Engine::Ref<Areas::Transitions::Transition> CreateEnterTransition(Tech::Vexel::Scope& scope) override;
    Engine::Ref<Areas::Transitions::Transition> CreateExitTransition(Tech::Vexel::Scope& scope) override;

private:
    friend class StorybookPlatformBeat;

    Tech::Flow::Routine RunStorybook();
    Tech::Flow::Routine CreateNextPage();
    Tech::Flow::Routine OpenStorybook();
    Tech::Flow::Routine PlayCurrentPageAnimation();
    Tech::Flow::Routine WaitForUserInput();
    Tech::Flow::Routine FlipPage();
    Tech::Flow::Routine ResetPage(Engine::Ref<StoryBookPage> page);
    /// One frame after a curl: the curl goes and the turn's captures are given back.
    Tech::Flow::Routine ReleaseCaptures(Engine::Ref<Common::SpreadCapture> current,
                                        Engine::Ref<Common::SpreadCapture> next);
    void HandlePageTurn();
    void CleanupPage(int32_t previousIndex);
    void QuitWithMessage(const std::string& message);

    glm::quat _camRotOffsetFromBook;
    Engine::Ref<StorybookPlatformBeat> _platformBeat;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _buttonsPhysical;
    std::optional<ButtonsLayout> _buttonsLayout;
    std::map<int32_t, Engine::Ref<StoryBookPage>> _createdPages;
    Engine::Ref<StoryBookPage> _currentPage;
    int32_t _displayedPageIndex = -1;
    bool _hasOpenedStorybook = false;
    Engine::Ref<Tech::Vexel::PhysicalGeneric> _masterButtons;
    Engine::Ref<StoryBookPage> _masterPage;
    Engine::Ref<StorybookTutorial> _masterPageCurlTutorial;
    Engine::Ref<StorybookHud> _masterStorybookHud;
    Engine::Ref<StoryBookPage> _nextPage;
    bool _pageClicked = false;
    bool _waitingForTurn = false;
    Engine::Ref<Tech::FMOD::FMODEvent> _pageTurnSound;
    Engine::Ref<Storybook> _storybook;
    Engine::Ref<StorybookHud> _storybookHud;
    Engine::Ref<StorybookTutorial> _storybookTutorial;
    bool _turnPageRight = true;
    Engine::Ref<Common::PageCurl> _pageCurl;
    Engine::Ref<Tech::Flow::Coroutine> _flipping;
    std::string _loadError;
};

} // namespace Client::Activities::Storybook
