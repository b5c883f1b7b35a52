#pragma once

#include "framework/flow/Coroutine.h"
#include "framework/flow/Transient.h"

namespace Client::Activities::Storybook2 {

class Storybook2Activity;

/// Reads the book by itself: the left page's lines, then the right page's, a pause after each,
/// then a turn, to the end of the book. It follows the reader: a tapped line is where it goes
/// on from, a tapped bubble holds it until the bubble has spoken, a turn by the reader starts
/// the new spread from its top.
class Storybook2Autoplay : public Tech::Flow::Transient {
public:
    explicit Storybook2Autoplay(Storybook2Activity& activity);

    bool IsAutoplaying = false;
    int32_t CurrentLineIndex() const noexcept { return _currentLineIndex; }
    int32_t CurrentPageSide() const noexcept { return _currentPageSide; }

    void AutoPlayButtonToggle();
    void StartAutoPlay(float initialDelay);
    void StopAutoPlay();
    void RestartAutoplay(float delay);
    bool ShouldContinueAutoplay() const;
    bool IsRunning() const { return _autoPlayCoroutine && !_autoPlayCoroutine->IsDeleted(); }

    void OnPlayerTurnedThePage();
    void OnOverviewOpened();
    void OnOverviewClosed();
    void OnPlayerClickedOnLine(int32_t lineIndex, int32_t pageSide);
    void OnSpeechBubbleClicked(const Engine::Ref<Tech::Flow::Coroutine>& playingSpeechBubble);

private:
    Tech::Flow::Routine AutoPlayCoroutine(float initialDelay);
    Tech::Flow::Routine AutoPlayPage(int32_t numLines, int32_t pageSide);
    /// Turns to the next spread and waits for the turn; a frame when none can start.
    Tech::Flow::Routine TurnThePage(Storybook2Activity& activity);
    void StopRoutine();

    Engine::Weak<Storybook2Activity> _activity;
    Engine::Ref<Tech::Flow::Coroutine> _autoPlayCoroutine;
    Engine::Ref<Tech::Flow::Coroutine> _audioCoroutine;
    int32_t _currentLineIndex = 0;
    int32_t _currentPageSide = 0;
};

} // namespace Client::Activities::Storybook2
