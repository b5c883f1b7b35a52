/*
 * Runs a picture storybook from its loading to its last page turn. Loading fills the spreads, the
 * title picture and the title sound; the scene is then built once on the title page and its
 * buttons are bound. From there an arrow tap goes through `StartTurn` and `TurnToSpread` to
 * `InternalTurnToSpread`, where `ApplySpread` replaces the texts, pictures, bubbles and hot spots
 * while a page curl covers the change. Those steps share `_currentSpreadIndex`, which
 * `ApplySpread` moves, and the narration routines, which have to end before the views they write
 * to change. The run itself merely waits, frame by frame, for the interface to be deleted.
 */
#include "activities/storybook2/Storybook2Activity.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/storybook2/Storybook2ActivitySettings.h"
#include "activities/storybook2/Storybook2Autoplay.h"

#include "SoundKeys.h"
#include "app/widgets/TeacherDashboardText.h"
#include "app/widgets/TextClickHandler.h"
#include "audio/FMODEvent.h"
#include "learning/CourseProgression.h"
#include "learning/Progression.h"
#include "learning/ProgressionLevel.h"
#include "teacher/curriculum/CollectionManager.h"
#include "world/areas/transitions/Transition.h"

#include "framework/scene/ManagedRenderTexture.h"

#include "engine/core/Diagnostics.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/sound/AudioClip.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIText.h"

namespace Client::Activities::Storybook2 {

namespace {

using Book::StorybookTextUtility;
using Orvane::Curriculum::Data::Objects::CurriculumStorybook2;

// Drops the reference to a routine that has already ended, so that the caller can treat none as
// "not running". A routine can end inside `NewCoroutine`, before its first wait.
void Alive(Engine::Ref<Tech::Flow::Coroutine>& routine) {
    if (routine && routine->IsDeleted())
        routine = nullptr;
}

// Ends a routine and empties the field that held it. The field is emptied before `Delete`, so
// handlers that run on the deletion find none there and cannot end the same routine twice. A field
// that is empty, or whose routine has already ended, is simply cleared.
void EndRoutine(Engine::Ref<Tech::Flow::Coroutine>& routine) {
    auto held = std::exchange(routine, nullptr);
    if (held && !held->IsDeleted())
        held->Delete();
}

/// The first storybook of the current level; none when the progression has none.
Engine::Ref<CurriculumStorybook2> CurrentLevelBook() {
    if (!GameWorld::Core::Progression::IsInitialised())
        return {};
    auto course = GameWorld::Core::Progression::Instance().CourseProgression();
    auto level = course ? course->CurrentLevel() : nullptr;
    if (!level)
        return {};
    // Empty entries in the level's list are passed over, so "first" means the first one that is
    // really there.
    for (const auto& book : level->Storybook2Books)
        if (book)
            return book;
    return {};
}

} // namespace

Storybook2Activity::Storybook2Activity(const ActivityBlueprint& blueprint)
    : TypedActivityMainLoop<Storybook2ActivityData>(
          Engine::Cast<Storybook2ActivityData>(blueprint.ActivityData), *blueprint.ActivitySequence,
          nullptr) {
    // Data that was given but did not survive the cast is of another activity's type, and is
    // refused with an exception. Having no data at all is allowed: an empty object takes its
    // place, so the rest of the class can read `ActivityData` without checking it.
    if (blueprint.ActivityData && !ActivityData)
        ThrowWrongActivityData(*blueprint.ActivityData, typeid(Storybook2ActivityData));
    if (!ActivityData)
        ActivityData = Engine::New<Storybook2ActivityData>();
}

// Takes data that is already typed, so no cast can fail here. With `isLive` set, `LoadAllContent`
// stops before it looks for a book, and the run later judges the book by `Spreads` instead of by
// `Book`.
Storybook2Activity::Storybook2Activity(const ActivityBlueprint& blueprint,
                                       Engine::Ref<Storybook2ActivityData> data, bool isLive)
    : TypedActivityMainLoop<Storybook2ActivityData>(std::move(data), *blueprint.ActivitySequence, nullptr),
      _isLiveStorybook(isLive) {
    if (!ActivityData)
        ActivityData = Engine::New<Storybook2ActivityData>();
}

Storybook2Activity::~Storybook2Activity() = default;

// The field keeps its reference after a turn has ended, so a routine being there is not enough: it
// must also not be deleted. Taps on lines, bubbles and hot spots are refused while this is true.
bool Storybook2Activity::IsTurning() const { return _turningCoro && !_turningCoro->IsDeleted(); }

// The curl has to exist before the interface, which is handed it straight away. The bubble and the
// invisible button made here are masters: `ApplySpread` has them cloned for every spread and
// deletes the clones, while the masters stay.
void Storybook2Activity::CreatePhysicals() {
    _speechBubbleMaster = Engine::New<Storybook2SpeechBubble>(*this);
    _invisibleButtonMaster = Engine::New<Storybook2InvisibleButton>(*this);
    _pageCurl = Engine::New<Common::PageCurl>(*this, 0.5f, 0.0f);
    _ui = Engine::New<Storybook2UI>(*this);
    _ui->SetPageCurl(_pageCurl);
    _pageOverview = Engine::New<Storybook2Overview>(*this, *this);
}

Engine::EnumKey Storybook2Activity::PageTurnClipKey() {
    return Client::FMOD::SoundKey(
        Client::FMOD::Banks::Storybook::sfx::Activities::Storybook::single_page_flip);
}

Tech::Flow::Routine Storybook2Activity::LoadAllContent() {
    _pageTurnFMODEvent = Engine::New<Tech::FMOD::FMODEvent>(PageTurnClipKey(), this, false, false, true);
    // The event may have nothing to wait for, in which case `Loading` is none.
    if (_pageTurnFMODEvent->Loading)
        co_yield _pageTurnFMODEvent->Loading;
    co_yield TypedActivityMainLoop::LoadAllContent();
    co_yield _pageCurl->Load();
    // A live book brings its spreads itself, once this loading is done.
    if (_isLiveStorybook)
        co_return;
    // Data that names no book reads the current level's first.
    auto book = ActivityData->CurriculumStorybook2;
    // The book is looked for in three places: the data's own reference, then the document id, then
    // the current level. An empty id skips the collection, and an id that finds nothing still
    // falls through to the level's book.
    if (!book && !ActivityData->SourceCurriculumDocumentId.empty())
        book = Client::Teacher::CollectionManager::CurriculumObjects().Get<CurriculumStorybook2>(
            Orvane::Curriculum::Data::DocumentID(ActivityData->SourceCurriculumDocumentId));
    if (!book)
        book = CurrentLevelBook();
    if (book)
        co_yield LoadBook(book);
    else
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Storybook", "no storybook is there to read");
}

// Waits for the book and then builds the spreads from it. When the load brings no value, `Book`
// stays as it was; if that is none, `LoadAllContentInternal` returns without doing anything and
// `RunActivityInternal` quits later with a warning.
Tech::Flow::Routine Storybook2Activity::LoadBook(Engine::Ref<CurriculumStorybook2> book) {
    auto load = Storybook2Book::LoadBook(*this, book);
    co_yield load;
    if (load->Available())
        Book = load->Value();
    // A display name already in the data wins; otherwise the book's display name is taken, or its
    // plain name when it has none.
    if (ActivityData->DisplayName.empty() && book)
        ActivityData->SetCultureDisplayName(book->DisplayName.value_or(book->Name));
    co_yield LoadAllContentInternal();
}

Tech::Flow::Routine Storybook2Activity::LoadAllContentInternal() {
    if (!Book || !Book->BookData)
        co_return;
    const BookMedia media(*this);
    _titleImage = media.Picture(Book->BookData->TitleImageAssetReference);
    Spreads = Storybook2Book::CreateSpreads(*Book->BookData, media);
    InitializeOverview();
    _titleAudio = media.Clip(Book->BookData->TitleAudio);
}

void Storybook2Activity::PostLoad() {
    TypedActivityMainLoop::PostLoad();
    // The book has its own way out: the common overlay stays away while it is open.
    if (auto* sequence = ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(NewTransient("CommonUIBlocker"));
    InitializeScene();
}

void Storybook2Activity::InitializeScene() {
    if (_sceneInitialised)
        return;
    // Set before any of the work below, so a second call returns at once. Without it every
    // listener would be added again, and one tap on an arrow would be handled twice.
    _sceneInitialised = true;
    _autoplay = Engine::New<Storybook2Autoplay>(*this);
    // The curl is bound before the view comes, which fits it at once on a wide screen.
    _pageCurl->Initialize();
    _ui->Instantiate();
    _ui->SetCanvasAsParent();
    // Without book data the title comes from the activity's display name.
    const std::string title = Book && Book->BookData ? Book->BookData->Title : ActivityData->DisplayName;
    _ui->SetTitlePage(_titleImage);
    _ui->SetTitleText(title);
    // The title page counts as 0. `ApplySpread` passes the index plus one, so a book of 12 spreads
    // goes from 0 of 12 on the title page to 12 of 12 on the spread with index 11.
    _ui->SetPageOverviewText(0, static_cast<int32_t>(Spreads.size()));
    if (Book && Book->BookData)
        _ui->SetupText(*Book->BookData);
    _ui->SetSpreadImageEnabled(false);
    _ui->TurnOffNonSpreadElements();
    _ui->SetPlayPauseIcon(false);
    _ui->SetTitleAudioButtonEnabled(_titleAudio != nullptr);
    _ui->DrawPageCurlOverPages();
    // The overview opened during a turn covers the book; the turn, drawn over the frame's whole
    // interface, must not lie over the overview.
    Storybook2Overview::OverviewOpened.Add(this, [this] { _ui->SetPageCurlCovered(true); });
    Storybook2Overview::OverviewClosed.Add(this, [this] { _ui->SetPageCurlCovered(false); });
    // An overview that did not load gets no scene node, and `OpenPageOverview` checks for one, so
    // its button then opens nothing.
    if (_pageOverview->IsLoaded()) {
        _pageOverview->Instantiate();
        _pageOverview->SetCanvasAsParent();
    }
    SetUpButtons();
}

void Storybook2Activity::SetUpButtons() {
    _ui->QuitButtonOnClick().Add(this, [this] { QuitStorybook(); });
    // A tap starts the title sound without a delay, unlike the reading that `RunActivityInternal`
    // starts by itself.
    _ui->TitleAudioOnClick().Add(this,
                                 [this] { NewCoroutine(&Storybook2Activity::PlayTitleAudio, this, 0.0f); });
    // The arrows ask for the neighbouring index without checking its range; `TurnToSpread` does
    // that. In a book of 5 spreads, right on index 4 asks for 5, which ends the book, and left on
    // index 0 asks for -1, which does nothing.
    _ui->RightButtonOnClick().Add(this, [this] { StartTurn(_currentSpreadIndex + 1, true); });
    _ui->LeftButtonOnClick().Add(this, [this] { StartTurn(_currentSpreadIndex - 1, true); });
    if (Storybook2ActivitySettings::EnablePageOverview)
        _ui->PageOverviewOnClick().Add(this, [this] { OpenPageOverview(); });
    else
        _ui->DisableOverviewFeature();
    if (Storybook2ActivitySettings::EnableFullscreen) {
        _ui->EnterFullscreenOnClick().Add(this, [this] { _ui->SetFullscreen(true, true, true); });
        _ui->ExitFullscreenOnClick().Add(this, [this] { _ui->SetFullscreen(false, true, true); });
    } else {
        _ui->DisableFullscreenFeature();
    }
    _ui->AutoPlayOnClick().Add(this, [this] {
        if (_autoplay)
            _autoplay->AutoPlayButtonToggle();
    });
    // A line of a downloaded book is never opened as a web page, whatever it says: a tap on it
    // only reads it.
    for (auto* handler : {_ui->Bound().LeftPageClickHandler.Get(), _ui->Bound().RightPageClickHandler.Get()})
        if (handler)
            handler->OpensWebLinks = false;
    // The link is the index of the tapped line on its page, and the second argument is the page
    // side: 0 for left, 1 for right.
    _ui->LeftPageTextClickHandlerOnClick().Add(this, [this](int link) { ClickDialogue(link, 0); });
    _ui->RightPageTextClickHandlerOnClick().Add(this, [this](int link) { ClickDialogue(link, 1); });
}

// Ends in one of three ways: a live book that could not be had shows a notice and waits, a book
// with nothing to read quits at once, and otherwise the title page is up and the run waits for the
// interface to go.
Tech::Flow::Routine Storybook2Activity::RunActivityInternal() {
    co_yield TypedActivityMainLoop::RunActivityInternal();
    if (_isLiveStorybook && _bookUnavailable && _ui) {
        // A downloaded book that did not come says so where the book would be, until the way
        // out is taken; the run is then not completed.
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Storybook",
                                    "the storybook could not be had: the notice is shown");
        _ui->ShowUnavailable();
        while (_ui && !_ui->IsDeleted())
            co_yield nullptr;
        co_return;
    }
    // A live book is judged by its spreads, because `LoadAllContent` sets no `Book` for it.
    // Another book is judged by its data alone, so one with data but no spreads still opens on its
    // title page.
    if (_isLiveStorybook ? Spreads.empty() : !Book || !Book->BookData) {
        // Nothing to read: the run ends at once rather than showing an empty book.
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Storybook",
                                    "the storybook could not be loaded");
        QuitStorybook();
        co_return;
    }
    if (_titleAudio)
        _titlePageAudioTransient = NewCoroutine(&Storybook2Activity::PlayTitleAudio, this,
                                                Storybook2ActivitySettings::TitleAudioDelay);
    _ui->NewCoroutine(&Storybook2UI::FitPageCurl, _ui.Get(), false, std::optional<bool>());
    // The run lasts until the sequence tears the activity down.
    while (_ui && !_ui->IsDeleted())
        co_yield nullptr;
}

// Stops what this class started before the base class cleans up. Ending the narration and the turn
// runs handlers and a destructor that still write to the page texts and to `_ui`, so they have to
// go while those exist. The null checks let it run even when the curl or autoplay was never made.
Tech::Flow::Routine Storybook2Activity::Cleanup() {
    if (_pageCurl)
        _pageCurl->Unload();
    StopNarration();
    EndRoutine(_turningCoro);
    if (_autoplay && !_autoplay->IsDeleted())
        _autoplay->StopAutoPlay();
    co_yield TypedActivityMainLoop::Cleanup();
}

Engine::Ref<Areas::Transitions::Transition>
Storybook2Activity::CreateEnterTransition(Tech::Vexel::Scope& scope) {
    return Engine::New<Areas::Transitions::TransitionFade>(scope);
}

Engine::Ref<Areas::Transitions::Transition>
Storybook2Activity::CreateExitTransition(Tech::Vexel::Scope& scope) {
    return CreateEnterTransition(scope);
}

// Gives an empty page when no spread is open, as on the title page, so callers need no check. The
// reference otherwise points into `Spreads` and holds only until that list is changed.
const PageDataNonVexel& Storybook2Activity::GetPage(int32_t pageSide) const {
    static const PageDataNonVexel none;
    if (_currentSpreadIndex < 0 || _currentSpreadIndex >= static_cast<int32_t>(Spreads.size()))
        return none;
    return Spreads[_currentSpreadIndex].Page(pageSide);
}

Engine::UI::UIText* Storybook2Activity::GetTextComponent(int32_t pageSide) const {
    if (!_ui || !_ui->HasSceneNode())
        return nullptr;
    return pageSide == 0 ? _ui->Bound().LeftPageText.Get() : _ui->Bound().RightPageText.Get();
}

// Stops both kinds of reading and the sound they left playing. Ending a line's routine already
// ends `_currentClip` through its handler, but the handler of a bubble's routine only takes the
// highlight away, so the clip is ended here as well.
void Storybook2Activity::StopNarration() {
    EndRoutine(_playingDialogueCoro);
    EndRoutine(_speechBubblePlayingCoro);
    EndRoutine(_currentClip);
}

void Storybook2Activity::ApplySpread(const Storybook2Data& spread) {
    // What is being said belongs to the spread it was said on: it stops, and its end handlers
    // write to that spread's texts and bubbles, before the new spread is put up.
    StopNarration();
    // The index is found by address, so `spread` must be an element of `Spreads` itself. A copy,
    // however equal, would leave the index at the old spread, and the bubbles and hot spots below
    // would be made for that one.
    for (size_t i = 0; i < Spreads.size(); ++i)
        if (&Spreads[i] == &spread)
            _currentSpreadIndex = static_cast<int32_t>(i);
    _ui->SetPageOverviewText(_currentSpreadIndex + 1, static_cast<int32_t>(Spreads.size()));
    // Line -1 stands for no line: the text is put up without a highlight.
    if (auto* text = _ui->LeftPageText())
        text->SetText(StorybookTextUtility::GeneratePageText(*spread.LeftPage.Text, -1));
    if (auto* text = _ui->RightPageText())
        text->SetText(StorybookTextUtility::GeneratePageText(*spread.RightPage.Text, -1));
    _ui->SetSpreadSprite(spread.SpreadSprite);
    _ui->SetLeftPageSprite(spread.LeftPageSprite);
    _ui->SetRightPageSprite(spread.RightPageSprite);
    // One picture over both pages turns both text backgrounds on and the separate page elements
    // off. Otherwise each page decides for itself: its picture shows if it has one, its background
    // if it uses the bottom text.
    if (spread.UseSpread()) {
        _ui->SetSpreadImageEnabled(true);
        _ui->SetLeftBottomTextBackgroundEnabled(true);
        _ui->SetRightBottomTextBackgroundEnabled(true);
        _ui->TurnOffNonSpreadElements();
    } else {
        _ui->SetSpreadImageEnabled(false);
        _ui->SetLeftImageEnabled(spread.LeftPageSprite != nullptr);
        _ui->SetRightImageEnabled(spread.RightPageSprite != nullptr);
        _ui->SetLeftBottomTextBackgroundEnabled(spread.LeftPage.UseBottomText());
        _ui->SetRightBottomTextBackgroundEnabled(spread.RightPage.UseBottomText());
    }
    for (auto& bubble : _speechBubbles)
        if (bubble && !bubble->IsDeleted())
            bubble->Delete();
    _speechBubbles.clear();
    for (auto& spot : _interactables)
        if (spot && !spot->IsDeleted())
            spot->Delete();
    _interactables.clear();
    // Both calls read `_currentSpreadIndex`, so they come after it has moved and after the old
    // clones are gone.
    CreateSpeechBubbles();
    CreateInteractables();
}

void Storybook2Activity::CreateInteractables() {
    if (_currentSpreadIndex < 0 || _currentSpreadIndex >= static_cast<int32_t>(Spreads.size()))
        return;
    const auto& spread = Spreads[_currentSpreadIndex];
    if (!spread.SpreadData || !_invisibleButtonMaster->IsLoaded())
        return;
    auto* parent = _ui->Bound().BubblesRectTransform.Get();
    const BookMedia media(*this);
    for (const auto& data : spread.SpreadData->Interactables) {
        auto spot = _invisibleButtonMaster->CloneInstantiate<Storybook2InvisibleButton>();
        if (!spot)
            continue;
        if (parent) {
            spot->SetParentAndReset(parent->Owner());
            // Under the bubbles, which stay tappable where the two meet.
            spot->SceneNode().SetAsFirstSibling();
        }
        spot->SetRectTransformWidthHeight(data.Rect.Width, data.Rect.Height);
        if (auto* rect = spot->Rect())
            StretchOverAnchors(*rect, data.AnchorMin, data.AnchorMax);
        // Kept even when it turns out to have no clip, so that `ApplySpread` deletes it with the
        // others. Such a spot gets no click action.
        _interactables.push_back(spot);
        auto clip = media.Clip(data.AudioClip);
        if (!clip)
            continue;
        // The action is stored in the spot itself, so it holds the spot weakly; a counted
        // reference would keep the spot alive through its own field.
        spot->OnClickAction = [this, clip, weak = Engine::Weak<Storybook2InvisibleButton>(spot)] {
            auto* tapped = weak.Get();
            if (!tapped || tapped->IsDeleted() || IsTurning())
                return;
            // Owned by the hot spot: it stops when the spread is left.
            tapped->NewCoroutine(&Storybook2Activity::PlayInteractable, this, clip,
                                 Engine::Ref<Storybook2InvisibleButton>(tapped));
        };
    }
}

Tech::Flow::Routine Storybook2Activity::PlayInteractable(Engine::Ref<Engine::Sound::AudioClip> clip,
                                                         Engine::Ref<Storybook2InvisibleButton> spot) {
    // The sparkle doubles as the mark that the spot is sounding: a second tap before the clip ends
    // is dropped instead of playing the sound over itself.
    if (spot->SparkleShown())
        co_return;
    spot->SetSparkleShown(true);
    auto said = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, clip);
    co_yield Engine::Ref<Tech::Flow::Transient>(said);
    if (!spot->IsDeleted())
        spot->SetSparkleShown(false);
}

void Storybook2Activity::CreateSpeechBubbles() {
    if (_currentSpreadIndex < 0 || _currentSpreadIndex >= static_cast<int32_t>(Spreads.size()))
        return;
    const auto& spread = Spreads[_currentSpreadIndex];
    if (!spread.SpreadData)
        return;
    auto* parent = _ui->Bound().BubblesRectTransform.Get();
    for (const auto& data : spread.SpreadData->SpeechBubbles) {
        auto bubble = _speechBubbleMaster->CloneInstantiate<Storybook2SpeechBubble>();
        if (!bubble)
            continue;
        bubble->SetText(data.Text);
        if (parent)
            bubble->SetParentAndReset(parent->Owner());
        bubble->SetRectTransformWidthHeight(data.Rect.Width, data.Rect.Height);
        if (auto* rect = bubble->Rect())
            StretchOverAnchors(*rect, data.AnchorMin, data.AnchorMax);
        bubble->SetDirection(data.Direction);
        // The click carries the bubble's place in `_speechBubbles`, which `ClickSpeechBubble`
        // checks against the list as it is at the time of the tap. A bubble without clips gets no
        // handler.
        const size_t index = _speechBubbles.size();
        _speechBubbles.push_back(bubble);
        if (!data.AudioClips.empty())
            bubble->BubbleClicked = [this, index] { ClickSpeechBubble(index); };
    }
}

// Hides or shows the bubbles without deleting them. `InternalTurnToSpread` hides them once the
// next spread has been captured, since the captured picture already contains them, and shows them
// again after the curl.
void Storybook2Activity::ShowSpeechBubbles(bool shown) {
    for (auto& bubble : _speechBubbles)
        if (bubble && !bubble->IsDeleted() && bubble->HasSceneNode())
            bubble->SceneNode().SetActive(shown);
}

void Storybook2Activity::ClickSpeechBubble(size_t index) {
    if (index >= _speechBubbles.size() || IsTurning())
        return;
    const auto& spread = Spreads[_currentSpreadIndex];
    const auto& data = spread.SpreadData->SpeechBubbles.at(index);
    const BookMedia media(*this);
    std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips;
    for (const auto& name : data.AudioClips)
        if (auto clip = media.Clip(name))
            clips.push_back(clip);
    // The earlier reading has to end before the new one starts. When the same bubble is tapped
    // twice, the old routine's handler takes the highlight off first and the new routine then puts
    // it on; the other way round, the bubble would be read without a highlight.
    EndRoutine(_speechBubblePlayingCoro);
    auto bubble = _speechBubbles[index];
    _speechBubblePlayingCoro = NewCoroutine(&Storybook2Activity::PlaySpeechBubble, this, clips, bubble);
    SpeechBubbleClicked(_speechBubblePlayingCoro);
    // Takes the highlight off however the reading ends, whether it ran out or was stopped. The
    // bubble may have been deleted with its spread by then, so it is held weakly and checked.
    _speechBubblePlayingCoro->Deleted.Add(
        bubble.Get(), [weak = Engine::Weak<Storybook2SpeechBubble>(bubble)](Tech::Flow::Transient&) {
            if (auto* shown = weak.Get(); shown && !shown->IsDeleted() && shown->HasSceneNode())
                shown->SetText(StorybookTextUtility::RemoveHighlight(shown->Text()));
        });
}

Tech::Flow::Routine
Storybook2Activity::PlaySpeechBubble(std::vector<Engine::Ref<Engine::Sound::AudioClip>> clips,
                                     Engine::Ref<Storybook2SpeechBubble> bubble) {
    // Ending a line's reading also ends `_currentClip` through its handler, so this has to come
    // before the field is given the bubble's first clip.
    EndRoutine(_playingDialogueCoro);
    bubble->SetText(StorybookTextUtility::Highlight(bubble->Text()));
    for (const auto& clip : clips) {
        auto said = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, clip);
        _currentClip = said;
        co_yield Engine::Ref<Tech::Flow::Transient>(said);
        // The pause follows the last clip too, so the highlight stays on for that long after the
        // final sound.
        co_yield Storybook2ActivitySettings::DelaySpeechBubbleClips;
    }
}

// Reads one line of a page aloud with the line highlighted, and returns the routine to wait on, or
// none when no spread is open. Whatever line was being read is ended first, so that its handler
// clears its highlight and its clip before the new ones are set.
Engine::Ref<Tech::Flow::Coroutine> Storybook2Activity::PlayDialogue(int32_t line, int32_t pageSide) {
    EndRoutine(_playingDialogueCoro);
    if (_currentSpreadIndex < 0 || _currentSpreadIndex >= static_cast<int32_t>(Spreads.size()))
        return nullptr;
    // Taken as a copy, because the routine and its end handler go on using this page, while
    // `_currentSpreadIndex` may move in the meantime.
    const PageDataNonVexel page = Spreads[_currentSpreadIndex].Page(pageSide);
    if (auto* text = GetTextComponent(pageSide))
        text->SetText(StorybookTextUtility::GeneratePageText(*page.Text, line));
    auto routine = NewCoroutine(&Storybook2Activity::PlayLineIndex, this, page, line);
    // Runs when the line has been read or is cut short: it silences the clip still playing and
    // puts the text back without a highlight.
    routine->Deleted.Add(this, [this, page, pageSide](Tech::Flow::Transient&) {
        EndRoutine(_currentClip);
        if (auto* text = GetTextComponent(pageSide))
            text->SetText(StorybookTextUtility::GeneratePageText(*page.Text, -1));
    });
    // A line without clips has ended already; it is returned all the same, to wait on.
    if (!routine->IsDeleted())
        _playingDialogueCoro = routine;
    return routine;
}

Tech::Flow::Routine Storybook2Activity::PlayLineIndex(PageDataNonVexel page, int32_t line) {
    const auto& clips = *page.Clips;
    const auto& index = *page.ClipsIndex;
    const auto& delays = *page.AudioClipDelays;
    for (size_t i = 0; i < index.size() && i < clips.size(); ++i) {
        // A clip that did not load is skipped before its pause, so it leaves no silence behind.
        if (index[i] != line || !clips[i])
            continue;
        co_yield (i < delays.size() ? delays[i] : 0);
        auto said = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, clips[i]);
        _currentClip = said;
        co_yield Engine::Ref<Tech::Flow::Transient>(said);
    }
}

void Storybook2Activity::ClickDialogue(int32_t line, int32_t pageSide) {
    if (IsTurning() || IsTitlePage())
        return;
    // Raised whether or not autoplay is on. During autoplay the line is not played from here.
    PlayerClickedOnLine(line, pageSide);
    EndRoutine(_speechBubblePlayingCoro);
    if (!_autoplay || !_autoplay->IsAutoplaying)
        PlayDialogue(line, pageSide);
}

void Storybook2Activity::OpenPageOverview() {
    EndRoutine(_playingDialogueCoro);
    if (_pageOverview && _pageOverview->HasSceneNode())
        _pageOverview->Enable(_currentSpreadIndex);
}

// Asks the activity manager's current activity to quit. Nothing happens when there is no manager
// or no current activity.
void Storybook2Activity::QuitStorybook() {
    if (!ActivityManager::IsInitialised())
        return;
    if (auto current = ActivityManager::Instance().Current.Lock())
        current->Quit();
}

Engine::Ref<Tech::Flow::Coroutine> Storybook2Activity::StartTurn(int32_t spreadIndex,
                                                                 bool playerTurnedThePage) {
    // One turn at a time: a second arrow, autoplay or a thumbnail during a turn is not taken.
    if (IsTurning())
        return nullptr;
    _turningCoro = NewCoroutine(&Storybook2Activity::TurnToSpread, this, spreadIndex, playerTurnedThePage);
    // A turn that ended at once, such as one to index -1, is dropped here. The caller then gets
    // none, just as when the turn was refused.
    Alive(_turningCoro);
    return _turningCoro;
}

Tech::Flow::Routine Storybook2Activity::TurnToSpread(int32_t spreadIndex, bool playerTurnedThePage) {
    // Turning past the last spread finishes the book: with 12 spreads, index 12 lands here.
    // `Complete` comes before the quit, so the run counts as completed, unlike a quit from the
    // button.
    if (spreadIndex >= static_cast<int32_t>(Spreads.size())) {
        Complete();
        QuitStorybook();
        co_return;
    }
    if (spreadIndex < 0)
        co_return;
    if (playerTurnedThePage)
        PlayerTurnedThePage();
    EndRoutine(_playingDialogueCoro);
    // Asked before the turn, because `InternalTurnToSpread` opens a spread and the title page is
    // then left behind.
    if (IsTitlePage()) {
        _ui->EnableFullscreenButton();
        _ui->SetTitleAudioButtonEnabled(false);
    }
    const auto direction =
        spreadIndex >= _currentSpreadIndex ? PageTurnDirection::Right : PageTurnDirection::Left;
    co_yield _ui->FakeCurlUnfold(direction);
    if (_pageTurnFMODEvent && !_pageTurnFMODEvent->IsDeleted())
        _pageTurnFMODEvent->Play(true);
    co_yield InternalTurnToSpread(static_cast<size_t>(spreadIndex), direction);
    // A corner shows on each side that has spreads left to turn to.
    if (spreadIndex >= 1)
        co_yield _ui->FakeCurlRefold(PageTurnDirection::Left);
    // With 3 spreads, index 0 gets the right corner alone, index 1 gets both and index 2 the left
    // alone.
    if (spreadIndex < static_cast<int32_t>(Spreads.size()) - 1)
        co_yield _ui->FakeCurlRefold(PageTurnDirection::Right);
}

// Swaps the spread behind a curl between two pictures: it captures the book as it is, applies the
// next spread, captures that, hides the live book, plays the curl and then gives the controls
// back. From `ApplySpread` to the start of the curl there is no wait, so the half-changed states
// in between are not drawn to the screen.
Tech::Flow::Routine Storybook2Activity::InternalTurnToSpread(size_t spreadIndex,
                                                             PageTurnDirection direction) {
    if (static_cast<int32_t>(spreadIndex) == _currentSpreadIndex)
        co_return;
    const bool useSpread = Spreads[spreadIndex].UseSpread();
    auto* fitter = _ui->FitterRectTransform();
    auto* autoplayButton = _ui->AutoPlayButton();
    const bool autoplayShown = autoplayButton && autoplayButton->ActiveSelf();
    // Hidden during each capture so that the button is not part of the page pictures, then put
    // back as it was found.
    if (autoplayButton)
        autoplayButton->SetActive(false);
    // The pictures of the two spreads hold the book alone: where its card is clear (its margin,
    // its shadow) the leaf and the still pages show what lies under them on the screen, not the
    // sky or the ground that lay behind the book when it was captured (the next spread's ground
    // is not on the screen until the turn is over).
    auto current = _pageCurl->CaptureBookToRenderTexture(*fitter, "storybook2");
    // The next spread's picture and the curl's first frame are drawn a frame later, so that no
    // frame draws the canvas three times over; meanwhile the book shows as it was.
    if (autoplayButton)
        autoplayButton->SetActive(autoplayShown);
    _pageCurl->PrepareTurn();
    co_yield nullptr;
    if (autoplayButton)
        autoplayButton->SetActive(false);
    // `_currentSpreadIndex` is already the new one from here on, though the reader still sees the
    // old page until the curl has passed.
    ApplySpread(Spreads[spreadIndex]);
    _ui->SetLeftButtonEnabled(false);
    _ui->SetRightButtonEnabled(false);
    // The title has to be out of the way for the capture of the next spread, and is put back
    // afterwards as it was. It is hidden for good only once the curl is over.
    const bool titleWasShown = _ui->TitleEnabled();
    _ui->SetTitleEnabled(false, useSpread);
    _ui->ResetFakeCurlScale();
    auto next = _pageCurl->CaptureBookToRenderTexture(*fitter, "storybook2_next");
    ShowSpeechBubbles(false);
    _ui->SetTitleEnabled(titleWasShown, useSpread);
    if (autoplayButton)
        autoplayButton->SetActive(autoplayShown);
    _ui->SetFullscreenButtonInteractability(false);
    {
        // However the turn ends, the book shows again as the turn's picture goes.
        struct BookShownAgain {
            Storybook2UI& ui;
            // The destructor also runs when the routine is ended in mid-turn, so `_ui` has to
            // outlive the turn; `Cleanup` therefore ends the turn before the base class cleans up.
            ~BookShownAgain() { ui.SetBookUnderTurnShown(true); }
        } shownAgain{*_ui};
        _ui->SetBookUnderTurnShown(false);
        co_yield _pageCurl->PlayCurl(direction, current, next, true, true, true);
    }
    // The curl may have been unloaded while it played, and is then left alone.
    if (_pageCurl->IsInitialized())
        _pageCurl->SetEnabled(false);
    // The curl draws from both pictures until it ends, so they are deleted only after it.
    current->Delete();
    next->Delete();
    _ui->SetFullscreenButtonInteractability(true);
    if (titleWasShown)
        _ui->SetTitleEnabled(false, useSpread);
    ShowSpeechBubbles(true);
    // Right comes back even on the last spread, where it finishes the book. Left stays off on
    // index 0, as there is no turn back to the title page.
    _ui->SetRightButtonEnabled(true);
    _ui->SetLeftButtonEnabled(_currentSpreadIndex != 0);
}

// Waits for `delay`, then plays the title sound if there is one. The sound is kept in
// `_titleReading`, and the routine lasts until it ends.
Tech::Flow::Routine Storybook2Activity::PlayTitleAudio(float delay) {
    co_yield delay;
    if (!_titleAudio)
        co_return;
    _titleReading = Tech::FMOD::FMODEvent::PlayOneShotWithAudioClip(this, _titleAudio);
    co_yield Engine::Ref<Tech::Flow::Transient>(_titleReading);
}

} // namespace Client::Activities::Storybook2
