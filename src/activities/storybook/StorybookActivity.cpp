/*
 * Runs a page-turning book from loading to closing. Loading makes templates, PostLoad clones the
 * buttons and the background from them, and RunStorybook then loops: show a page, play it, wait
 * for a turn where one is due, move the index and prepare the next page. _displayedPageIndex,
 * _currentPage and _nextPage carry the loop's state, and between HandlePageTurn and the next pass
 * _currentPage is still the page being left. Button handlers just set _pageClicked and
 * _turnPageRight, which the routines read. A turn to another spread is drawn from two captures, so
 * CreateNextPage must take them before FlipPage plays the curl.
 */
#include "activities/storybook/StorybookActivity.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/common/StorybookSwitches.h"
#include "activities/storybook/StorybookBeats.h"

#include "SoundKeys.h"
#include "app/config/BuildConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/services/Overlay.h"
#include "assets/Activities.h"
#include "audio/FMODEvent.h"
#include "world/areas/transitions/Transition.h"
#include "world/cameras/Cinecamera.h"
#include "world/launchers/ActivityLauncherPhysical.h"

#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/ManagedRenderTexture.h"

#include "engine/core/Diagnostics.h"
#include "engine/core/Enum.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Activities::Storybook {

namespace {

using Sounds = Client::FMOD::Banks::Storybook::sfx::Activities::Storybook;
using Tech::Vexel::Assets::AssetKey;

// The reference is emptied before the routine is deleted, so anything that looks at it during the
// deletion already finds null.
void EndRoutine(Engine::Ref<Tech::Flow::Coroutine>& routine) {
    if (auto held = std::exchange(routine, nullptr); held && !held->IsDeleted())
        held->Delete();
}

// Null and already deleted captures are skipped, so ReleaseCaptures can pass on whatever the curl
// returned.
void DeleteCapture(const Engine::Ref<Common::SpreadCapture>& capture) {
    if (capture && !capture->IsDeleted())
        capture->Delete();
}

} // namespace

StorybookActivity::StorybookActivity(const ActivityBlueprint& blueprint)
    : TypedActivityMainLoop<TopicStorybookActivityData>(
          Engine::Cast<TopicStorybookActivityData>(blueprint.ActivityData), *blueprint.ActivitySequence,
          nullptr),
      _camRotOffsetFromBook(ReadingCameraRotationOffset()) {
    // The cast gives null for data of another type. This must be tested before the default topic
    // is filled in below, or wrong data would silently open the default book.
    if (blueprint.ActivityData && !ActivityData)
        ThrowWrongActivityData(*blueprint.ActivityData, typeid(TopicStorybookActivityData));
    if (!ActivityData)
        ActivityData = Engine::New<TopicStorybookActivityData>(TopicStorybookActivityData::DefaultTopic);
    // Launched from a storybook object of the world, the book is that object and the child's
    // classmates come to read along; otherwise it is read in front of its background.
    auto* book = blueprint.ActivitySequence
                     ? Physicals::ActivityLauncherPhysical::LaunchingSceneNode(*blueprint.ActivitySequence)
                     : nullptr;
    if (book)
        _platformBeat = Engine::New<StorybookGameworldBeat>(*this, *book);
    else
        _platformBeat = Engine::New<StorybookClassroomBeat>(*this);
}

StorybookActivity::~StorybookActivity() = default;

// Needs two enum types in the registry, compared in lower case. For an identifier cleaned to
// "RedFox" these are client.assets.activities.storybook.redfox, which must also have a member for
// RedFox, and client.assets.activities.storybook.json.redfox. With just one of them the answer is
// false.
bool StorybookActivity::HasBook(const std::string& bookId) {
    if (bookId.empty())
        return false;
    const std::string cleaned = Tech::General::AssetHelper::SanitizeMemberName(bookId);
    const std::string lower = Tech::General::AsciiLower(cleaned);
    bool page = false;
    bool scripts = false;
    for (const auto* type : Engine::EnumRegistry::All()) {
        if (!type)
            continue;
        const std::string name = Tech::General::AsciiLower(type->FullName());
        page =
            page || (name == "client.assets.activities.storybook." + lower && type->ValueOf(cleaned, true));
        scripts = scripts || name == "client.assets.activities.storybook.json." + lower;
    }
    return page && scripts;
}

// A finished flip stays in _flipping as a deleted coroutine, so the test asks for IsDeleted and
// not just for null. The flip counts as turning for its whole length, also before and after the
// curl itself moves.
bool StorybookActivity::IsTurning() const {
    return TitlePageIsTurning || (_pageCurl && _pageCurl->IsTurning()) ||
           (_flipping && !_flipping->IsDeleted());
}

// A missing manifest counts as no. PostLoad uses the answer to show or hide the left button, and
// each back click asks again, so switching it off during a run refuses back turns too.
bool StorybookActivity::EnableLeftPageTurn() {
    const auto& manifest = Config::WrenfoldApp::BuildManifest;
    if (!manifest || manifest->Configuration != Client::BuildConfiguration::Debug)
        return false;
    const auto& configuration = Config::WrenfoldApp::Configuration;
    const auto* force = Common::StorybookSwitches::ForceEnableLeftPageTurn;
    return (force && *force) || (configuration && configuration->StorybookCanTurnLeft());
}

bool StorybookActivity::SkipPage() {
    const auto& manifest = Config::WrenfoldApp::BuildManifest;
    const auto* skip = Common::StorybookSwitches::SkipAnims;
    return manifest && manifest->DevBuild && skip && *skip;
}

void StorybookActivity::SetSkipPage(bool skip) {
    const auto& manifest = Config::WrenfoldApp::BuildManifest;
    if (manifest && manifest->DevBuild && Common::StorybookSwitches::SkipAnims)
        *Common::StorybookSwitches::SkipAnims = skip;
}

int32_t StorybookActivity::PageCount() const { return _masterPage ? _masterPage->PageCount : 0; }

Engine::UI::RectTransform* StorybookActivity::InteractiveButtonsParent() const {
    return _buttonsLayout ? _buttonsLayout->InteractiveButtonsRectTransform.Get() : nullptr;
}

void StorybookActivity::SetTutorialActive(bool active) {
    if (_storybookTutorial && !_storybookTutorial->IsDeleted() && _storybookTutorial->HasSceneNode())
        _storybookTutorial->SceneNode().SetActive(active);
}

void StorybookActivity::CreatePhysicals() {
    const std::string& bookId = ActivityData->BookID();
    if (HasBook(bookId)) {
        // Without its book _masterPage stays null and the other templates are still made, so
        // loading goes on and RunActivityInternal ends the run with _loadError.
        _masterPage = Engine::New<StoryBookPage>(*this, bookId);
    } else {
        _loadError = "there is no page-turning storybook \"" + bookId + "\"";
        Tech::General::Log::Error(std::string(LogPrefix) + " " + _loadError);
    }
    _masterPageCurlTutorial = Engine::New<StorybookTutorial>(*this, *this);
    _masterStorybookHud = Engine::New<StorybookHud>(*this, _platformBeat->ShouldShowBackground());
    _masterButtons = Engine::New<Tech::Vexel::PhysicalGeneric>(
        *this, AssetKey(Client::Assets::Activities::Storybook::Misc::Buttons), true);
    _pageCurl = Engine::New<Common::PageCurl>(*this, 0.5f, 0.0f);
}

Tech::Flow::Routine StorybookActivity::LoadAllContent() {
    co_yield _platformBeat->PreLoadAllContent();
    auto book = _platformBeat->CreateStorybookPhysical();
    co_yield book;
    // With no value _storybook stays null. RunActivityInternal does not require it, and
    // OpenStorybook and Cleanup then leave out the opening and closing of the book.
    if (book->Available())
        _storybook = book->Value();
    _pageTurnSound = Engine::New<Tech::FMOD::FMODEvent>(Client::FMOD::SoundKey(Sounds::single_page_flip),
                                                        this, false, false, true);
    if (_pageTurnSound->Loading)
        co_yield _pageTurnSound->Loading;
    co_yield TypedActivityMainLoop::LoadAllContent();
    co_yield _pageCurl->Load();
    co_yield _platformBeat->PostLoadAllContent();
}

void StorybookActivity::PostLoad() {
    TypedActivityMainLoop::PostLoad();
    if (_masterButtons->IsLoaded()) {
        _buttonsPhysical = Engine::Cast<Tech::Vexel::PhysicalGeneric>(_masterButtons->CloneInstantiate());
        Tech::Vexel::GameCanvas::ParentToCanvas(_buttonsPhysical->GetTransform(), true, false);
        _buttonsLayout.emplace(_buttonsPhysical->SceneNode());
        if (auto* right = _buttonsLayout->RightButton.Get())
            right->OnClick.Add(this, [this] {
                _pageClicked = true;
                _turnPageRight = true;
            });
        if (auto* left = _buttonsLayout->LeftButton.Get()) {
            left->Owner().SetActive(EnableLeftPageTurn());
            left->OnClick.Add(this, [this] {
                // Going back needs page 2 or later, the same limit as in OnPageClick, because
                // pages 0 and 1 are the first spread.
                if (EnableLeftPageTurn() && _currentPage && _currentPage->PageNumber > 1) {
                    _pageClicked = true;
                    _turnPageRight = false;
                }
            });
        }
        // The parent is set on the template before RunStorybook spawns spreads from it, since the
        // defaulted copy constructor of StoryBookPage hands it on to the copies.
        if (_masterPage)
            if (auto* parent = InteractiveButtonsParent())
                _masterPage->SetInteractiveButtonsParent(&parent->Owner());
    }
    if (_masterStorybookHud->IsLoaded()) {
        _storybookHud = _masterStorybookHud->CloneInstantiate<StorybookHud>();
        _storybookHud->SetBackgroundActive(true);
        _storybookHud->SceneNode().SetAsFirstSibling();
    }
    _pageCurl->Initialize();
}

Tech::Flow::Routine StorybookActivity::RunActivityInternal() {
    TitlePageIsTurning = true;
    co_yield _platformBeat->TransitionToZoomedStorybookCamera();
    co_yield TypedActivityMainLoop::RunActivityInternal();
    // PageCount includes the title page, so fewer than 2 means there is no page to read. Leaving
    // here skips Complete, so a book that failed to load does not count as completed.
    if (!_loadError.empty() || !_masterPage || !_masterPage->IsLoaded() || _masterPage->PageCount < 2 ||
        !_storybookHud || !_buttonsPhysical) {
        QuitWithMessage(_loadError.empty() ? "the storybook could not be loaded" : _loadError);
        co_return;
    }
    co_yield RunStorybook();
    Complete();
}

// Reports the reason and asks the manager's current activity to quit. Without an initialised
// manager just the report is made, so the caller has to return by itself afterwards.
void StorybookActivity::QuitWithMessage(const std::string& message) {
    // Nothing to read: the run ends with the reason instead of an empty book.
    Engine::Diagnostics::Report(Engine::Severity::Warning, "Storybook", message);
    if (!ActivityManager::IsInitialised())
        return;
    if (auto current = ActivityManager::Instance().Current.Lock())
        current->Quit();
}

Tech::Flow::Routine StorybookActivity::RunStorybook() {
    _displayedPageIndex = -1;
    _pageClicked = false;
    _currentPage = nullptr;
    _createdPages.clear();
    if (_masterPageCurlTutorial->IsLoaded()) {
        _storybookTutorial = _masterPageCurlTutorial->CloneInstantiate<StorybookTutorial>();
        _storybookTutorial->SetCanvasAsParent();
        _storybookTutorial->SetLocalScale(glm::vec3(0.9f));
    }
    // The book's size on this screen, and the first capture the curl starts from.
    auto first = _masterPage->Spawn(0);
    if (auto* placeholder = _storybookHud->PagePlaceholder()) {
        _storybookHud->SetPlaceholderScale(StoryBookPage::DefaultScale());
        if (_pageCurl->IsInitialized()) {
            _storybookHud->SetRenderTexture(_pageCurl->CreateRenderTexture(*placeholder)->RenderTexture());
            _storybookHud->SetRenderTextureArea(_pageCurl->PageArea());
            _pageCurl->SetCurrentCapture(_pageCurl->CapturePageToRenderTexture(*placeholder, "storybook"),
                                         false, false);
        }
    }
    // This spread served just for the first capture and is not in _createdPages. Page 0 is spawned
    // anew when the title page is turned.
    first->SetActive(false);
    first->Delete();
    co_yield CreateNextPage();
    while (true) {
        if (_displayedPageIndex >= PageCount() - 1)
            co_return;
        // Both pages of a spread are one object. On the step from a left page to its right page
        // _currentPage equals _nextPage, and hiding it would hide the page about to play.
        if (_currentPage && _currentPage != _nextPage)
            _currentPage->SetActive(false);
        _currentPage = _nextPage;
        _currentPage->SetActive(true);
        if (_currentPage->IsOnTitlePage() && !_hasOpenedStorybook)
            co_yield OpenStorybook();
        co_yield PlayCurrentPageAnimation();
        // In C++ −1 % 2 is −1, so the title page waits for a turn just as right pages do. Left
        // pages go straight on to their right page.
        if (_currentPage->PageNumber % 2 != 0)
            co_yield WaitForUserInput();
        // Both values are kept because HandlePageTurn changes the index and CleanupPage sets the
        // direction back to forward.
        const int32_t previous = _displayedPageIndex;
        const bool forward = _turnPageRight;
        HandlePageTurn();
        // The title page has index −1, so the last page has index PageCount − 2. With 5 clips the
        // pages run from −1 to 3, and the turn after page 3 gives 4, which ends the book.
        if (_displayedPageIndex >= PageCount() - 1)
            co_return;
        co_yield CreateNextPage();
        if (previous >= 0 && previous % 2 == 0 && forward) {
            // The right page of the same spread follows with no curl.
            CleanupPage(previous);
            continue;
        }
        _flipping = NewCoroutine(&StorybookActivity::FlipPage, this);
        co_yield Engine::Ref<Tech::Flow::Transient>(_flipping);
        CleanupPage(previous);
    }
}

// Prepares the page at _displayedPageIndex, so HandlePageTurn must have run first. On the first
// call _currentPage is null and the capture made by RunStorybook stays the current one.
Tech::Flow::Routine StorybookActivity::CreateNextPage() {
    const int32_t index = _displayedPageIndex;
    auto* placeholder = _storybookHud->PagePlaceholder();
    if (_currentPage && placeholder) {
        _pageCurl->SetCurrentCapture(
            _pageCurl->CapturePageToRenderTexture(*placeholder, "storybook_currpages"), false, false);
    }
    // After a back turn spreads are used again. Indices 0 and 1 hold the same object, last set up
    // for page 1, so Initialize has to set it to the page now asked for, and it has to be active
    // again for its capture.
    if (auto found = _createdPages.find(index); found != _createdPages.end()) {
        _nextPage = found->second;
        _nextPage->SetActive(true);
        _nextPage->Initialize(index);
        _nextPage->SceneNode().SetAsLastSibling();
    } else {
        _nextPage = _masterPage->Spawn(index);
        _createdPages[index] = _nextPage;
    }
    // Right pages need no capture, because their spread is already on screen and follows without a
    // curl. The title page is tested by itself since −1 % 2 is not 0.
    if (index == -1 || index % 2 == 0) {
        // The spread's first frame is applied out of sight before it is captured.
        const glm::vec3 at = _nextPage->LocalPosition();
        _nextPage->SetLocalPosition({10000, 10000, 10000});
        co_yield nullptr;
        _nextPage->SetLocalPosition(at);
        // The buttons are hidden while the capture is taken, so that they are not drawn into the
        // turning page, and then get back the state they had.
        const bool buttonsShown = _buttonsPhysical->SceneNode().ActiveSelf();
        _buttonsPhysical->SceneNode().SetActive(false);
        if (placeholder) {
            _pageCurl->SetNextCapture(
                _pageCurl->CapturePageToRenderTexture(*placeholder, "storybook_nextpages"), false, false);
        }
        _buttonsPhysical->SceneNode().SetActive(buttonsShown);
        // The new spread stays hidden until the loop in RunStorybook makes it current. Up to then
        // the old page or the curl is on screen.
        if (_nextPage != _currentPage)
            _nextPage->SetActive(false);
    }
    // The buttons are moved to the end after the page, so that on a shared parent the page does
    // not come to stand after them.
    _nextPage->SceneNode().SetAsLastSibling();
    _buttonsPhysical->SceneNode().SetAsLastSibling();
}

Tech::Flow::Routine StorybookActivity::OpenStorybook() {
    // The reading camera comes down over the book while it opens; nothing waits for it.
    if (_storybook && !_storybook->IsDeleted() && _storybook->HasSceneNode() && ActivityCamera &&
        !ActivityCamera->IsDeleted()) {
        using Easing = Cinecameras::Cinecamera::Easing;
        ActivityCamera->SetCamera(_platformBeat->GetStorybookCamera(_storybook->GetTransform(),
                                                                    CamPosOffsetFromBook,
                                                                    _camRotOffsetFromBook),
                                  Enums::LerpMode::Smooth, nullptr, Easing::Linear, Easing::QuadraticEaseIn);
    }
    // The next capture is still that of the title page, taken by CreateNextPage before the loop
    // began. Its right half is put on the book, so the opening book shows the page that then
    // appears in its place.
    if (_storybook && !_storybook->IsDeleted()) {
        _storybook->SetTitlePageEnabled(true);
        const auto& next = _pageCurl->NextPageCapture();
        _storybook->SetMaterial(next ? next->Right() : nullptr);
    }
    if (_storybook && !_storybook->IsDeleted() && _platformBeat->ShouldDoOpenBookAnimation())
        co_yield _storybook->OpenBook(OpenBookTime);
    // Cleared whether or not an animation ran, since IsTurning would otherwise stay true for the
    // rest of the run.
    TitlePageIsTurning = false;
    if (_storybook && !_storybook->IsDeleted()) {
        _storybook->SetTitlePageEnabled(false);
        _storybook->SetMaterial(nullptr);
    }
    // Behind its wall only the book's layer is drawn; in the world the room stays in sight around
    // the pages, the classmates seated in it.
    if (_platformBeat->ShouldShowBackground())
        _platformBeat->SetCullingMask();
    // RunStorybook tests this flag, so the opening is not played a second time.
    _hasOpenedStorybook = true;
}

Tech::Flow::Routine StorybookActivity::PlayCurrentPageAnimation() {
    auto page = _currentPage;
    auto playing = page->Play(_storybookTutorial);
    while (!playing->IsDeleted()) {
        // A turn asked for while a page plays is not taken.
        _pageClicked = false;
        if (SkipPage()) {
            // The switch stays on over a left page and goes off at a right page or the title page.
            // Switched on during page 2, it ends page 2 and then page 3, after which the run waits
            // for a turn.
            if (page->RightPage() || page->IsOnTitlePage())
                SetSkipPage(false);
            playing->Delete();
            break;
        }
        co_yield nullptr;
    }
}

// Ends once a button handler or OnPageClick has set _pageClicked. The tutorial's page turn timer
// is started for the wait and stopped after it. HandlePageTurn clears the click later, together
// with moving the index.
Tech::Flow::Routine StorybookActivity::WaitForUserInput() {
    if (_storybookTutorial && !_storybookTutorial->IsDeleted()) {
        _storybookTutorial->SetPosition(_currentPage->Position());
        _storybookTutorial->SceneNode().SetAsLastSibling();
        _storybookTutorial->StartTimer(StorybookTutorial::TutorialAnim::PageTurn);
    }
    _waitingForTurn = true;
    while (!_pageClicked)
        co_yield nullptr;
    _waitingForTurn = false;
    if (_storybookTutorial && !_storybookTutorial->IsDeleted())
        _storybookTutorial->StopTimer();
}

int32_t StorybookActivity::NextIndex(int32_t index, bool forward, int32_t pageCount) {
    // Forward goes one page on, back goes to the left page of the spread before. From 4 that is 4
    // − 2 = 2, and from 5 it is 5 − 2 − 1 = 2.
    int32_t next = forward ? index + 1 : index - 2 - (index % 2 != 0 ? 1 : 0);
    // The upper end, pageCount − 1, is one past the last page and tells RunStorybook that the book
    // is finished. The inner max keeps the upper bound from falling below −1 when there are no
    // pages, which std::clamp does not allow.
    return std::clamp(next, -1, std::max(pageCount - 1, -1));
}

void StorybookActivity::HandlePageTurn() {
    _displayedPageIndex = NextIndex(_displayedPageIndex, _turnPageRight, PageCount());
    _pageClicked = false;
}

Tech::Flow::Routine StorybookActivity::FlipPage() {
    // Runs beside the curl without being waited for. The curl draws the captures, so the live page
    // can be taken out of sight and rewound meanwhile.
    NewCoroutine(&StorybookActivity::ResetPage, this, _currentPage);
    if (_pageTurnSound && !_pageTurnSound->IsDeleted())
        _pageTurnSound->Play();
    if (_storybookTutorial && !_storybookTutorial->IsDeleted())
        _storybookTutorial->HandlePageTurn();
    _buttonsPhysical->SceneNode().SetAsLastSibling();
    // The captures of this turn: the next page may be captured before they are given back.
    auto current = _pageCurl->CurrentPageCapture();
    auto next = _pageCurl->NextPageCapture();
    co_yield _pageCurl->PlayCurl(_turnPageRight ? PageTurnDirection::Right : PageTurnDirection::Left, true,
                                 true, true);
    // Started and not waited for, so RunStorybook can show the next page while the curl is still
    // there for one more frame.
    NewCoroutine(&StorybookActivity::ReleaseCaptures, this, current, next);
    if (_currentPage) {
        _currentPage->SceneNode().SetAsLastSibling();
        _buttonsPhysical->SceneNode().SetAsLastSibling();
        _currentPage->ResetPageState();
    }
    if (_storybookTutorial && !_storybookTutorial->IsDeleted())
        _storybookTutorial->OnPageTurned(true);
}

Tech::Flow::Routine StorybookActivity::ReleaseCaptures(Engine::Ref<Common::SpreadCapture> current,
                                                       Engine::Ref<Common::SpreadCapture> next) {
    co_yield nullptr;
    // A curl that is turning again by now is left on, since disabling it would cut that turn
    // short.
    if (_pageCurl && !_pageCurl->IsDeleted() && _pageCurl->IsInitialized() && !_pageCurl->IsTurning())
        _pageCurl->SetEnabled(false);
    DeleteCapture(current);
    DeleteCapture(next);
}

Tech::Flow::Routine StorybookActivity::ResetPage(Engine::Ref<StoryBookPage> page) {
    if (!page || page->IsDeleted())
        co_return;
    const glm::vec3 at = page->LocalPosition();
    // The page is moved up out of sight for the frame in which its first frame is applied. Its old
    // position is put back only after it has been hidden, so the jump is not seen and a later use
    // finds it in place.
    page->SetLocalPosition(at + glm::vec3(0, 1000, 0));
    page->SetToFirstFrame();
    co_yield nullptr;
    if (page->IsDeleted())
        co_return;
    page->SetActive(false);
    page->SetLocalPosition(at);
}

// Must run while _currentPage is still the page being left and after the flip has read the
// direction. Equal scene node names are taken as the same spread, whose buttons are kept.
void StorybookActivity::CleanupPage(int32_t previousIndex) {
    if (previousIndex != _displayedPageIndex && _currentPage && _nextPage &&
        _currentPage->SceneNodeName() != _nextPage->SceneNodeName())
        _currentPage->ClearButtons();
    // Left pages do not wait for a click that would set the direction. After a back turn from 3 to
    // 0, page 0 has to lead on to page 1, so forward is restored here.
    _turnPageRight = true;
}

Tech::Flow::Routine StorybookActivity::Cleanup() {
    // The flip is ended first, because it works on the page, the tutorial and the curl that are
    // cleared below.
    EndRoutine(_flipping);
    if (_storybookTutorial && !_storybookTutorial->IsDeleted()) {
        _storybookTutorial->StopTimer();
        SetTutorialActive(false);
    }
    if (_currentPage && !_currentPage->IsDeleted()) {
        _currentPage->ClearButtons();
        _currentPage->SetActive(false);
    }
    _currentPage = nullptr;
    if (_pageCurl)
        _pageCurl->DeleteStoredCaptures();
    // The camera's way back starts here and is waited for at the very end, so it can run while the
    // book closes and the content is cleaned up.
    auto camera = _platformBeat->CameraCleanup();
    _platformBeat->RestoreCullingMask();
    if (_storybook && !_storybook->IsDeleted() && _storybook->IsInstatiated()) {
        co_yield _storybook->CloseBook(CloseBookTime, NewTransient("Storybook closing"));
        _storybook->CleanUp();
    }
    _platformBeat->PreBaseCleanup();
    co_yield TypedActivityMainLoop::Cleanup();
    if (_pageCurl)
        _pageCurl->Unload();
    co_yield _platformBeat->PostBaseCleanup();
    Overlay::Get().SetMenuButtonInteractable(true);
    if (camera && !camera->IsDeleted())
        co_yield camera;
}

Engine::Ref<Areas::Transitions::Transition>
StorybookActivity::CreateEnterTransition(Tech::Vexel::Scope& scope) {
    // In the world the classmates are seen coming; away from it the wall fades in.
    if (!_platformBeat->ShouldShowBackground())
        return {};
    return Engine::New<Areas::Transitions::TransitionFade>(scope);
}

Engine::Ref<Areas::Transitions::Transition>
StorybookActivity::CreateExitTransition(Tech::Vexel::Scope& scope) {
    return CreateEnterTransition(scope);
}

// A forward request is taken without a check of the page, a back request needs a current page from
// 2 on. Either one is acted on when WaitForUserInput next looks at _pageClicked.
void StorybookActivity::OnPageClick(bool turnRight) {
    if (!turnRight && (!EnableLeftPageTurn() || !_currentPage || _currentPage->PageNumber < 2))
        return;
    _pageClicked = true;
    _turnPageRight = turnRight;
}

} // namespace Client::Activities::Storybook
