/*
 * Drives autoplay with one coroutine that reads the current spread's lines and turns the page. The
 * place in the book is kept outside that coroutine, as a line index and a page side, so event
 * handlers can delete it, move the place and start a new one that reads on from there.
 * IsAutoplaying records what the reader wants, while IsRunning tells whether the coroutine lives;
 * the two differ while an overview or a speech bubble holds the reading.
 */
#include "activities/storybook2/Storybook2Autoplay.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/storybook2/Storybook2Activity.h"
#include "activities/storybook2/Storybook2ActivitySettings.h"

namespace Client::Activities::Storybook2 {

Storybook2Autoplay::Storybook2Autoplay(Storybook2Activity& activity) : _activity(&activity) {
    Name = "transient";
    DependsOn(&activity);
    activity.PlayerTurnedThePage.Add(this, [this] { OnPlayerTurnedThePage(); });
    activity.PlayerClickedOnLine.Add(
        this, [this](int32_t line, int32_t side) { OnPlayerClickedOnLine(line, side); });
    activity.SpeechBubbleClicked.Add(
        this, [this](const Engine::Ref<Tech::Flow::Coroutine>& bubble) { OnSpeechBubbleClicked(bubble); });
    Storybook2Overview::OverviewOpened.Add(this, [this] { OnOverviewOpened(); });
    Storybook2Overview::OverviewClosed.Add(this, [this] { OnOverviewClosed(); });
}

void Storybook2Autoplay::AutoPlayButtonToggle() {
    auto* activity = _activity.Get();
    // The new state is worked out before the icon is set, since IsAutoplaying changes only in the
    // calls below.
    const bool start = !IsAutoplaying;
    if (activity && activity->UI())
        activity->UI()->SetPlayPauseIcon(start);
    if (start)
        StartAutoPlay(0);
    else
        StopAutoPlay();
}

void Storybook2Autoplay::StartAutoPlay(float initialDelay) {
    // At most one reading coroutine exists: a start while one runs changes nothing, and its delay
    // is dropped.
    if (IsRunning() || IsDeleted())
        return;
    IsAutoplaying = true;
    _autoPlayCoroutine = NewCoroutine(&Storybook2Autoplay::AutoPlayCoroutine, this, initialDelay);
}

// Ends the coroutine but leaves IsAutoplaying and the reading place alone, which is what lets a
// held autoplay resume later.
void Storybook2Autoplay::StopRoutine() {
    if (IsRunning())
        _autoPlayCoroutine->Delete();
    _autoPlayCoroutine = nullptr;
}

void Storybook2Autoplay::StopAutoPlay() {
    IsAutoplaying = false;
    StopRoutine();
}

// With autoplay off this only stops, so the reader's taps and turns can call it without switching
// autoplay on.
void Storybook2Autoplay::RestartAutoplay(float delay) {
    StopRoutine();
    if (IsAutoplaying)
        StartAutoPlay(delay);
}

bool Storybook2Autoplay::ShouldContinueAutoplay() const {
    auto* activity = _activity.Get();
    if (!activity || activity->IsDeleted())
        return false;
    // Without an activity manager there is no sequence that could be quitting, so reading goes on.
    if (!ActivityManager::IsInitialised())
        return true;
    auto current = ActivityManager::Instance().Current.Lock();
    return !current || !current->IsQuiting;
}

Tech::Flow::Routine Storybook2Autoplay::AutoPlayCoroutine(float initialDelay) {
    co_yield initialDelay;
    auto* activity = _activity.Get();
    if (!activity)
        co_return;
    // The title page has index -1, so the turn asks for spread 0.
    if (activity->IsTitlePage()) {
        // The turn belongs to autoplay itself, not to this routine, so stopping autoplay never
        // cuts a turn short.
        co_yield TurnThePage(*activity);
        co_yield Storybook2ActivitySettings::DelayAutoplayLines;
    }
    while (ShouldContinueAutoplay()) {
        activity = _activity.Get();
        if (activity->IsTitlePage() ||
            activity->CurrentSpreadIndex() >= static_cast<int32_t>(activity->Spreads.size()))
            co_return;
        if (_currentPageSide == 0) {
            co_yield AutoPlayPage(static_cast<int32_t>(activity->GetPage(0).Text->size()), 0);
            _currentLineIndex = 0;
            _currentPageSide = 1;
        }
        co_yield AutoPlayPage(static_cast<int32_t>(activity->GetPage(1).Text->size()), 1);
        _currentLineIndex = 0;
        _currentPageSide = 0;
        // Reading the page took many frames, so the activity is checked again before the raw
        // pointer is used for the turn.
        if (!ShouldContinueAutoplay())
            co_return;
        co_yield TurnThePage(*activity);
    }
}

Tech::Flow::Routine Storybook2Autoplay::TurnThePage(Storybook2Activity& activity) {
    // The false marks the turn as autoplay's own. A turn by the reader raises PlayerTurnedThePage,
    // whose handler would restart this very routine.
    auto turn = activity.StartTurn(activity.CurrentSpreadIndex() + 1, false);
    // No turn starts while another is under way (the child's own, say): the next round of the
    // autoplay looks again a frame later.
    if (!turn) {
        co_yield nullptr;
        co_return;
    }
    turn->DependsOn(this);
    co_yield Engine::Ref<Tech::Flow::Transient>(turn);
}

Tech::Flow::Routine Storybook2Autoplay::AutoPlayPage(int32_t numLines, int32_t pageSide) {
    while (_currentLineIndex < numLines) {
        auto* activity = _activity.Get();
        if (!activity)
            co_return;
        // A line that already sounds is waited for and counted as the current one instead of being
        // started a second time.
        Engine::Ref<Tech::Flow::Coroutine> line = activity->PlayingDialogueCoro();
        if (!line || line->IsDeleted()) {
            auto bubble = activity->SpeechBubblePlayingCoro();
            // A bubble still speaking is heard out first, with a pause after it, so that it and
            // the line do not talk over each other.
            if (bubble && !bubble->IsDeleted()) {
                _audioCoroutine = bubble;
                co_yield Engine::Ref<Tech::Flow::Transient>(bubble);
                co_yield Storybook2ActivitySettings::DelayAutoplayLines;
            }
            line = activity->PlayDialogue(_currentLineIndex, pageSide);
        }
        _audioCoroutine = line;
        // The line ends with autoplay: a stopped autoplay leaves no line playing.
        if (_autoPlayCoroutine && line)
            _autoPlayCoroutine->SetDependant(line);
        // A line that cannot be said (no clip) is passed over.
        if (line)
            co_yield Engine::Ref<Tech::Flow::Transient>(line);
        // The index moves on only once the line has ended, so a stop in the middle of a line makes
        // the next start read that line again.
        _currentLineIndex += 1;
        co_yield Storybook2ActivitySettings::DelayAutoplayLines;
    }
}

void Storybook2Autoplay::OnPlayerTurnedThePage() {
    _currentLineIndex = 0;
    _currentPageSide = 0;
    RestartAutoplay(1.0f);
}

// IsAutoplaying stays set, and OnOverviewClosed reads it to decide whether to go on.
void Storybook2Autoplay::OnOverviewOpened() { StopRoutine(); }

void Storybook2Autoplay::OnOverviewClosed() {
    if (IsAutoplaying)
        StartAutoPlay(0.5f);
}

void Storybook2Autoplay::OnPlayerClickedOnLine(int32_t lineIndex, int32_t pageSide) {
    _currentLineIndex = lineIndex;
    _currentPageSide = pageSide;
    RestartAutoplay(0);
}

void Storybook2Autoplay::OnSpeechBubbleClicked(
    const Engine::Ref<Tech::Flow::Coroutine>& playingSpeechBubble) {
    StopRoutine();
    if (!playingSpeechBubble)
        return;
    // The flag is looked at when the bubble ends, not when it is tapped, because the reader may
    // have switched autoplay off meanwhile. The place was not touched, so reading resumes at the
    // interrupted line.
    playingSpeechBubble->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (IsAutoplaying && !IsDeleted())
            StartAutoPlay(0);
    });
}

} // namespace Client::Activities::Storybook2
