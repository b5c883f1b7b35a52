/*
 * Runs the teacher's main screen from the loading of its scene to its teardown, together with the
 * banner across its top. LoadAllContent loads the scene and builds the sections, PostLoad fills
 * and wires the layout, and OnStartRender takes the camera, starts the welcome and picks a class;
 * Teardown, hooked to Deleted, gives the shared things back. SceneLayout is null before the scene
 * has loaded and after teardown, so methods that can be called from outside check it first.
 * Coroutines follow what happens over time: the welcome, games that borrow the screen, and input
 * blocks that last until their barrier ends.
 */
#include "teacher/platform/TeacherPlatform.h"

#include "teacher/platform/ClassSelect.h"
#include "teacher/platform/Notifications.h"
#include "teacher/platform/PlayLessons.h"
#include "teacher/platform/Popups.h"
#include "teacher/platform/Sections.h"

#include "assets/Screens.h"
#include "assets/TeacherPlatform.h"
#include "layouts/TeacherPlatformCommon.h"
#include "layouts/TeacherPlatformScene.h"
#include "localisation/Strings.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "app/branding/BrandingService.h"
#include "app/config/DeepLinker.h"
#include "app/config/PlatformConfiguration.h"
#include "app/config/ProductConfiguration.h"
#include "app/config/WrenfoldApp.h"
#include "app/localisation/LocalisationManager.h"
#include "app/startup/LoadingScreens.h"
#include "app/startup/RestartApplication.h"
#include "app/widgets/CurriculumBranding.h"
#include "app/widgets/TabControl.h"
#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "screens/common/CultureDisplayButton.h"
#include "screens/common/LoadingIconDashboard.h"
#include "screens/common/LoadingIconSimpleSpinner.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/GenericPopup.h"
#include "services/Settings.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"
#include "teacher/curriculum/CollectionManager.h"
#include "world/data/ActivityNotice.h"

#include "framework/assets/Asset.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/scene/FinalCamera.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/LoadingIcon.h"
#include "framework/scene/PlatformServices.h"
#include "framework/scene/SharedActivation.h"

#include "engine/animation/Animator.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Errors.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Client::Teacher::Platform {

using Tech::Flow::Routine;

namespace {
// A weak reference, so that the lookup does not keep a screen alive. The constructor sets it and
// Teardown clears it.
Engine::Weak<TeacherPlatform>& TheInstance() {
    static Engine::Weak<TeacherPlatform> instance;
    return instance;
}
/// The unloading of the last screen's scene, which the next screen waits for.
Engine::Ref<Engine::AsyncOperation>& Unloading() {
    // Held outside the screen object because it has to outlive the screen that started it:
    // Teardown stores the operation here and the next LoadAllContent waits on it.
    static Engine::Ref<Engine::AsyncOperation> unloading;
    return unloading;
}
// Eases in and out: 0.25 gives 3 * 0.0625 - 2 * 0.015625 = 0.156, and 0.5 gives 0.5. The clamp
// keeps a timer that has run past its end from overshooting the target.
float Smooth(float p) {
    p = std::clamp(p, 0.0f, 1.0f);
    return 3 * p * p - 2 * p * p * p;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// The banner

Banner::Banner(Engine::SceneObject& banner, Engine::UI::RectTransform& screenRoot,
               Engine::UI::RectTransform& canvas)
    : Transient("Banner"), _layout(std::make_unique<Layout>(banner)),
      _rect(dynamic_cast<Engine::UI::RectTransform*>(&banner.GetTransform())), _screenRoot(&screenRoot),
      _canvas(&canvas) {
    // The place and size the scene gives the banner are kept as its normal form. Run works out its
    // targets from these values and not from the last ones reached, so repeated changes of form do
    // not drift.
    auto& rect = *_rect.Lock();
    _initialPos = rect.AnchoredPosition();
    _initialSizeDelta = rect.SizeDelta();
    _initialOffsetMax = screenRoot.OffsetMax();
    // Only Windows builds minimise from the banner; the classroom edition runs full screen there.
    if (auto* minimise = _layout->MinimizeButton.Get()) {
        // Without a build manifest the platform is unknown and the button stays hidden.
        const auto& manifest = Client::Config::WrenfoldApp::BuildManifest;
        const bool windows = manifest && (manifest->Platform == Client::BuildPlatform::Windows ||
                                          manifest->Platform == Client::BuildPlatform::Windows64);
        minimise->Owner().SetActive(windows);
        if (windows)
            minimise->OnClick.Add(this, [] { MinimiseApp(); });
    }
    _layout->ProfileButton->OnClick.Add(this, [this] {
        // The click counts for nothing while input is blocked, while a sliding panel shows, or
        // when nobody listens.
        if (!BlockingInput && !SlidingPanelManager::AnyPanelsVisible() && !ProfileButtonClicked.Empty())
            ProfileButtonClicked.Raise();
    });
}

Banner::~Banner() = default;

void Banner::MinimiseApp() { Tech::Vexel::WindowsHelper::MinimiseWindow(); }

// Deleting the lock also runs the handler that Display attached to it, which clears
// DisplayTypeLock and stops the running animation. After this call Display accepts a new form
// again.
void Banner::DeleteLock() {
    if (DisplayTypeLock && !DisplayTypeLock->IsDeleted())
        DisplayTypeLock->Delete();
}

void Banner::SetButtonsInteractable(bool interactable) {
    if (auto* profile = _layout->ProfileButton.Get())
        profile->SetInteractable(interactable);
}

void Banner::ShowLogo(bool show) {
    if (auto* rect = _rect.Get())
        if (auto* logo = rect->Find("Logo"))
            logo->Owner().SetActive(show);
}

// Changes the banner's form and returns something to wait on. A request for the form already asked
// for gets a finished transient, so its caller goes on at once. While a lock is held, any other
// request is dropped, not queued, and its caller gets the lock itself; whoever must change the
// form then has to call DeleteLock first.
Engine::Ref<Tech::Flow::Transient> Banner::Display(DisplayType type, Engine::Ref<Tech::Flow::Transient> lock,
                                                   bool isInstant) {
    if (type == CurrentDisplay) {
        auto done = Engine::New<Tech::Flow::Transient>("banner already shown");
        done->Delete();
        return done;
    }
    if (DisplayTypeLock && !DisplayTypeLock->IsDeleted())
        return DisplayTypeLock;
    if (lock) {
        DisplayTypeLock = lock;
        // The end of the lock stops the animation that was started under it, including the endless
        // loop with which the full screen follows the canvas.
        lock->Deleted.Add(this, [this](Tech::Flow::Transient&) {
            DisplayTypeLock = {};
            if (BannerRunningCoro && !BannerRunningCoro->IsDeleted())
                BannerRunningCoro->Delete();
        });
    }
    SetButtonsInteractable(type == DisplayType::Banner);
    // Set before the animation runs: this is the form asked for, while _lastDisplay is the form
    // last reached. Run's closing loop compares against it to notice that another form is wanted.
    CurrentDisplay = type;
    // Two runs at once would write the same rectangles in every frame, so the older one ends
    // first.
    if (BannerRunningCoro && !BannerRunningCoro->IsDeleted())
        BannerRunningCoro->Delete();
    auto routine = NewCoroutine(&Banner::Run, this, type, isInstant);
    BannerRunningCoro = routine;
    return routine;
}

// Animates the banner and the screen root beneath it from wherever they stand to the targets of
// the new form. Since the start values are read here, a change that interrupts another goes on
// from the halfway state.
Routine Banner::Run(DisplayType type, bool isInstant) {
    auto& rect = *_rect.Lock();
    auto& root = *_screenRoot.Lock();
    const glm::vec2 startPos = rect.AnchoredPosition(), startSize = rect.SizeDelta(),
                    startOffset = root.OffsetMax();
    _layout->ProfileButton->Owner().SetActive(type != DisplayType::FullScreen);
    glm::vec2 targetOffset = _initialOffsetMax, targetPos = _initialPos, targetSize = _initialSizeDelta;
    auto* cover = _layout->CoverRealElementsImage.Get();
    auto* logo = _layout->WelcomeLogoAnimator.Get();
    // The full screen keeps the banner's own width and takes the canvas's height, so it covers the
    // sections below.
    if (type == DisplayType::FullScreen) {
        if (logo) {
            logo->Owner().SetActive(true);
            logo->SetTrigger("Enter");
        }
        _layout->CoverRealElementsSceneNode->SetActive(true);
        if (cover)
            cover->CrossFadeAlpha(1, 0, true);
        targetSize = {_initialSizeDelta.x, _canvas.Lock()->GetRect().height};
    } else {
        // From the welcome, the full screen holds a second before it shrinks.
        if (type == DisplayType::Banner && _lastDisplay == DisplayType::FullScreen)
            co_yield 1.0f;
        if (logo)
            logo->SetTrigger("Exit");
        if (cover)
            cover->CrossFadeAlpha(0, 0.1f, true);
        // The banner moves up by its present height and the root's top offset goes to 0, which
        // gives the banner's room to the screen. With a height of 120 and a normal y of 0, the
        // banner ends at y = 120.
        if (type == DisplayType::Hidden) {
            targetOffset = {startOffset.x, 0};
            targetPos = _initialPos + glm::vec2(0, rect.SizeDelta().y);
        }
    }
    if (!isInstant) {
        auto timer = Engine::New<Tech::Flow::Timer>(300, false, "banner slide");
        timer->DependsOn(this);
        while (!timer->IsDeleted()) {
            // After 75 of the 300 ms the share of time is 0.25 and t is 0.156, so size, position
            // and offset have each covered about 16% of their way. One t for all three keeps the
            // banner's lower edge and the screen's top moving together.
            const float t = Smooth(timer->ElapsedMS / 300.0f);
            rect.SetSizeDelta(startSize + t * (targetSize - startSize));
            rect.SetAnchoredPosition(startPos + t * (targetPos - startPos));
            root.SetOffsetMax(startOffset + t * (targetOffset - startOffset));
            co_yield nullptr;
        }
    }
    // Written once more after the loop, whose last frame may stop short of the target. For an
    // instant change these three lines are the whole movement.
    rect.SetSizeDelta(targetSize);
    rect.SetAnchoredPosition(targetPos);
    root.SetOffsetMax(targetOffset);
    // The cover goes only now, at the end, so that its fade can be seen while the banner shrinks.
    if (type != DisplayType::FullScreen) {
        _layout->CoverRealElementsSceneNode->SetActive(false);
        if (logo)
            logo->Owner().SetActive(false);
    }
    // Has to be set before the loop below, which may be ended from outside and never return here.
    // The next run reads it to decide on the one-second hold after the welcome.
    _lastDisplay = type;
    // The canvas takes the screen's height only once it has been laid out, which may be after
    // the welcome began, and again whenever the window changes: the full screen follows it until
    // another form is asked for.
    while (type == DisplayType::FullScreen && CurrentDisplay == DisplayType::FullScreen) {
        co_yield nullptr;
        // Fetched again after each yield, because the scene's objects can be destroyed between two
        // frames.
        auto* shown = _rect.Get();
        auto* canvas = _canvas.Get();
        if (!shown || !canvas)
            break;
        shown->SetSizeDelta({targetSize.x, canvas->GetRect().height});
    }
}

// ---------------------------------------------------------------------------------------------
// The main screen

TeacherPlatform* TeacherPlatform::Instance() { return TheInstance().Get(); }

bool TeacherPlatform::IsRunningLessonPlay() {
    auto* platform = Instance();
    return platform && platform->LessonPlay && platform->LessonPlay->IsShowing();
}

TeacherPlatform::TeacherPlatform() : Scope(false) {
    Name = "TeacherPlatform";
    // Instance() finds the screen from here on, well before its layout exists; callers have to
    // expect a null SceneLayout.
    TheInstance() = Engine::Weak<TeacherPlatform>(this);
    _wasFullscreen = Engine::Screen::FullScreen();
    if (auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance())
        proxy->ApplicationFocusChanged.Add(this, &TeacherPlatform::AppChangedFocus);
    LoadingBlocker = Engine::New<Tech::Flow::Transient>("Teacher Platform Loading Blocker");
    LoadingBlocker->DependsOn(this);
    InstallPopupHooks();
    // The clean-up is in place from the start, so a screen deleted while it loads leaves
    // nothing behind either.
    Deleted.Add(this, &TeacherPlatform::Teardown);
}

TeacherPlatform::~TeacherPlatform() = default;

void TeacherPlatform::InstallPopupHooks() {
    // The shared popups stand over the platform's content once its layout exists.
    class Popups : public Client::Screens::Popups::TeacherPlatformPopups {
    public:
        // Both hooks look the platform up at each call and hold no pointer to it, so they go on
        // working when a restart replaces the screen, and give null while there is none.
        Engine::SceneObject* Highlights() override {
            auto* platform = Instance();
            return platform && !platform->IsDeleted() ? platform->HighlightsContainer() : nullptr;
        }
        Tech::Vexel::Scope* Scope() override {
            auto* platform = Instance();
            return platform && !platform->IsDeleted() ? platform : nullptr;
        }
    };
    Client::Screens::Popups::TeacherPlatformPopups::Install(std::make_shared<Popups>());
}

// Empty both when there is no classroom service and when no class is selected; callers cannot tell
// the two apart.
std::optional<Orvane::Wrenfold::Classroom::API::Models::Shared::Class> TeacherPlatform::CurrentClass() {
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    if (!service || !service->SelectedClass)
        return std::nullopt;
    return service->SelectedClass->Class();
}

// Hands on _courses, which OnStartRender fills before it opens the first section. A package made
// earlier would carry no courses.
Engine::Ref<NavigationPackage> TeacherPlatform::CurriculumNavigationPackage() const {
    auto package = Engine::New<NavigationPackage>(Section::LevelSelect,
                                                  Client::Strings::Curriculum::Courses(), "Courses");
    package->Courses = _courses;
    package->LevelsSectionDisplayMode = LevelsSectionDisplayMode::CourseSelection;
    return package;
}

Engine::SceneObject* TeacherPlatform::PopupsContainer() const {
    return SceneLayout && SceneLayout->PopupsContainer ? SceneLayout->PopupsContainer.Get() : nullptr;
}

Engine::SceneObject* TeacherPlatform::HighlightsContainer() const {
    if (!SceneLayout || !SceneLayout->HighlightContainerRectTransform)
        return nullptr;
    return &SceneLayout->HighlightContainerRectTransform->Owner();
}

bool TeacherPlatform::IsHighlighted(const Engine::SceneObject& object) const {
    return std::any_of(_highlightedSceneNodes.begin(), _highlightedSceneNodes.end(),
                       [&](const auto& entry) { return entry.first.Get() == &object; });
}

// Lifts an object above the dimming by moving it into the highlights container; null puts back
// everything that is lifted and drops this screen's wish for the overlay. Nothing happens before
// the layout exists.
void TeacherPlatform::HighlightObject(Engine::SceneObject* object) {
    if (!SceneLayout)
        return;
    if (!object) {
        Tech::Vexel::SharedActivation::Want(*SceneLayout->HighlightOverlay, this, false);
        // Objects destroyed while lifted are passed over, and the list is emptied as a whole
        // afterwards.
        for (auto& [lifted, parent] : _highlightedSceneNodes)
            if (auto* alive = lifted.Get())
                alive->SetParent(parent.Get(), true);
        _highlightedSceneNodes.clear();
        return;
    }
    // A second entry for the same object would record the highlights container as its parent, and
    // the object could no longer find its way home.
    if (IsHighlighted(*object))
        throw Engine::InvalidOperationError("The object \"" + object->Name() + "\" is highlighted already");
    Tech::Vexel::SharedActivation::Want(*SceneLayout->HighlightOverlay, this, true);
    // The parent has to be noted before SetParent below changes it.
    _highlightedSceneNodes.emplace_back(Engine::Weak<Engine::SceneObject>(object),
                                        Engine::Weak<Engine::SceneObject>(object->Parent()));
    object->SetParent(HighlightsContainer(), false);
}

void TeacherPlatform::RemoveHighlightFromObject(Engine::SceneObject* object) {
    if (!object || !SceneLayout)
        return;
    auto at = std::find_if(_highlightedSceneNodes.begin(), _highlightedSceneNodes.end(),
                           [&](const auto& entry) { return entry.first.Get() == object; });
    // An object that is not lifted is left where it is, but the sweep and the check for an empty
    // list still run. With two objects lifted, removing one keeps the overlay; removing the second
    // lets it go.
    if (at != _highlightedSceneNodes.end()) {
        object->SetParent(at->second.Get(), false);
        _highlightedSceneNodes.erase(at);
    }
    // Entries of objects destroyed while lifted count no more.
    std::erase_if(_highlightedSceneNodes, [](const auto& entry) { return !entry.first.Get(); });
    if (_highlightedSceneNodes.empty()) {
        // The overlay stays while the screen's spinner dims with it.
        Tech::Vexel::SharedActivation::Want(*SceneLayout->HighlightOverlay, this, false);
        if (auto* raycaster = SceneLayout->GraphicRaycaster.Get())
            raycaster->SetEnabled(true);
    }
}

// The setting is chosen by the language shown: one address for Chinese, another for all the rest.
// It may be unset, in which case PostLoad hides the support button.
std::optional<std::string> TeacherPlatform::SupportUrl() {
    const bool chinese =
        Client::Localisation::LocalisationManager::CurrentLanguage() == Tech::Localisation::Language::Chinese;
    return Tech::Fernwick::Settings::Get(chinese ? Tech::Fernwick::Settings::SupportUrlChinese
                                                 : Tech::Fernwick::Settings::SupportUrlEnglish);
}

void TeacherPlatform::OpenSupportPage() {
    auto url = SupportUrl();
    if (!url)
        return;
    // Noted before full screen is left, since a later reading would always give false.
    // AppChangedFocus uses the note to bring full screen back when the teacher returns to the
    // application.
    _wasFullscreen = Engine::Screen::FullScreen();
    Engine::Screen::SetFullScreen(false);
    if (!Tech::Vexel::WebView::OpenURL(*url))
        Engine::Diagnostics::Report(Engine::Severity::Warning, "TeacherPlatform",
                                    "The help page could not be opened: " + *url);
}

void TeacherPlatform::AppChangedFocus(bool hasFocus) {
    if (hasFocus && Engine::Screen::FullScreen() != _wasFullscreen)
        Engine::Screen::SetFullScreen(_wasFullscreen);
}

// Makes the popups, panels and cards the screen needs, awaits the base's loading, then loads the
// scene and builds the sections on its layout. The order matters at the end: the layout comes
// first, then the banner and the panels that use its parts, then Navigation, to which the sections
// are added.
Routine TeacherPlatform::LoadAllContent() {
    // These objects are handed the platform and no reference to them is kept here.
    // SlidingPanelManager gets the same platform as its owner and later asks it for the panel of
    // the wanted type to clone.
    Engine::New<LevelIcon>(*this);
    Engine::New<ClassCard>(*this);
    Engine::New<ClassSelectSlidingPanel>(*this);
    Engine::New<TPConfirmationPopup>(*this);
    Engine::New<GenericClassroomPopup>(*this);
    Engine::New<TeacherPlatformDeleteAccountPopup>(*this);
    Engine::New<PreLessonPopup>(*this);
    Engine::New<MaterialsSection>(*this);
    Engine::New<DataSyncSection>(*this);
    Engine::New<ListSpacer>(*this);
    Engine::New<ActivityPreview>(*this);
    Engine::New<NotificationSlidingPanel>(*this);
    Engine::New<Notification>(*this);
    Engine::New<AccountManagementPopup>(*this);
    Engine::New<ConnectPopup>(*this);
    Engine::New<StudentRow>(*this);
    Engine::New<ActivityInfoSlidingPanel>(*this);
    Engine::New<Client::Screens::Popups::GenericBlankPopup>(
        *this, Tech::Vexel::Assets::AssetKey(
                   Client::Assets::Screens::TeacherPlatform::Common_::Popups::TeacherPlatformLoadingPopup));
    Engine::New<Client::Screens::Common::CultureDisplayButton>(*this, false);
    _purpleLoadingIcon = Engine::New<Client::Screens::LoadingScreen::LoadingIconDashboard>();
    SpinnerLoadingIcon = Engine::New<Client::Screens::LoadingScreen::LoadingIconSimpleSpinner>();
    co_yield Scope::LoadAllContent();
    // A screen made again after a restart waits until the last one's scene has gone.
    while (Unloading() && !Unloading()->IsDone())
        co_yield nullptr;
    // The finished operation is dropped, so a later screen does not look at it again.
    Unloading() = {};
    auto load = Tech::Vexel::Assets::Asset::LoadSceneAsync(
        Tech::Vexel::Assets::AssetKey(Client::Assets::TeacherPlatform::TeacherPlatform));
    co_yield load;
    if (!load->Available() || !load->Value())
        throw Engine::InvalidOperationError("The teacher's main screen did not load its scene");
    _sceneInstance = load->Value();
    using Tech::Vexel::Assets::Asset;
    // The two icon templates are asked for together and awaited afterwards, so their loading can
    // overlap. A failure here does not stop the screen; PostLoad checks each one before it uses
    // it.
    _loadingIconMould = Asset::LoadAsync<Engine::TemplateAsset>(_purpleLoadingIcon->MouldKey(), this);
    _spinnerIconMould = Asset::LoadAsync<Engine::TemplateAsset>(SpinnerLoadingIcon->MouldKey(), this);
    co_yield _loadingIconMould;
    co_yield _spinnerIconMould;
    if (IsDeleted()) {
        // Deleted while the scene was on its way: it goes at once.
        Teardown(*this);
        co_return;
    }
    // From here on the checks for a null SceneLayout let calls through.
    SceneLayout = std::make_unique<Layout>(*_sceneInstance);
    auto& layout = *SceneLayout;
    Banner =
        Engine::New<Platform::Banner>(*layout.Banner, *layout.TPRectTransform,
                                      static_cast<Engine::UI::RectTransform&>(layout.Canvas->GetTransform()));
    Banner->DependsOn(this);
    LessonScheduler = std::make_unique<Platform::LessonScheduler>();
    SlidingPanels = std::make_unique<SlidingPanelManager>(*layout.LeftOfScreenRect, *layout.RightOfScreenRect,
                                                          *layout.TopOfScreenRect, *layout.BottomOfScreenRect,
                                                          *layout.TPInputBlockerButton, *this);
    Navigation = Engine::New<TeacherPlatformNavigation>(*this);
    Navigation->DependsOn(this);
    LevelSelect = Engine::New<LevelSelectSection>(*this, *layout.LevelsPanel);
    LessonSelect = Engine::New<LessonSelectSection>(*this, *layout.LevelPanel);
    LessonPlay = Engine::New<PlayLessons>(*this, *layout.PlayLessonPanel);
    Settings = Engine::New<SettingsSection>(*this, *layout.SettingsSectionSceneNode);
    Navigation->Add(Section::LevelSelect, LevelSelect);
    Navigation->Add(Section::LevelLessonSelect, LessonSelect);
    Navigation->Add(Section::PlayLessons, LessonPlay);
    Navigation->Add(Section::Settings, Settings);
    // Two objects of the same type on separate panels, one for the categories and one for the
    // library itself.
    LibraryCategories =
        Engine::New<LibrarySection>(*this, *layout.LibraryCategories, "LibraryCategoriesSection");
    Library = Engine::New<LibrarySection>(*this, *layout.LibraryPanel, "LibrarySection");
    Navigation->Add(Section::LibraryCategories, LibraryCategories);
    Navigation->Add(Section::Library, Library);
    ClassPage = Engine::New<InspectClass>(*this, *layout.InspectClassPanel);
    // One page serves both sections, so navigating to either of them shows the same object.
    Navigation->Add(Section::InspectClass, ClassPage);
    Navigation->Add(Section::ClassStudents, ClassPage);
    // Navigation names the event; it is sent on only when the service exists and has analytics.
    Navigation->Navigated.Add(this, [](const std::string& event) {
        if (auto* service = Tech::Fernwick::Fernwick::ClassroomService(); service && service->Analytics)
            service->Analytics->SendAnalyticEvent(event);
    });
}

// Wires the loaded layout to the screen's behaviour. It uses SceneLayout, Banner and Navigation
// without a check, so LoadAllContent must have finished before it runs.
void TeacherPlatform::PostLoad() {
    auto& layout = *SceneLayout;
    // The header.
    std::string teacher;
    if (auto* service = Tech::Fernwick::Fernwick::ClassroomService();
        service && service->Account && *service->Account)
        for (const auto& name : {(*service->Account)->Name, (*service->Account)->UserName})
            if (teacher.empty() && name)
                teacher = *name;
    // A guest's account has no name: the header says that a guest teaches, in the language shown.
    layout.TeacherName->LocalisationKey = teacher.empty() ? "Settings/GuestTeacher" : "";
    if (teacher.empty())
        layout.TeacherName->SetLocalisationText(true);
    else
        layout.TeacherName->SetText(teacher);
    // The curriculum's tab carries the brand over the word for the curriculum, on two lines, so
    // neither is broken inside a word to fit beside the other.
    layout.CurriculumSideBarText->LocalisationKey.clear();
    layout.CurriculumSideBarText->SetTextAndRelocaliseFont(Client::Branding::BrandingService::BrandName() +
                                                           "\n" +
                                                           Client::Strings::Curriculum::CurriculumText());
    // Puts the overlay into a known state: the scene may have been saved with it active, and this
    // withdraws the screen's own wish for it.
    HighlightObject(nullptr);
    layout.TPInputBlocker->Owner().SetActive(false);
    // The screen's own loading icons stand above its dimming; the spinner dims with it.
    auto makeIcon = [&](const auto& mould, const std::string& name) -> Engine::SceneObject* {
        if (!mould || !mould->Available() || !mould->Value())
            return nullptr; // the failure was logged; the screen keeps the icon in use before
        auto copy = Engine::SceneObject::Instantiate(mould->Value()->Root());
        copy->SetName(name);
        return copy.Get();
    };
    auto* highlights = HighlightsContainer();
    if (auto* card = makeIcon(_loadingIconMould, "LoadingIconDashboard Teacher Platform Purple"))
        _purpleLoadingIcon->Initialize(*card, false, highlights, this);
    if (auto* spinner = makeIcon(_spinnerIconMould, "LoadingSpinner Teacher Platform"))
        SpinnerLoadingIcon->Initialize(*spinner, highlights, layout.HighlightOverlay.Get());
    // Starts with the teacher's panels visible and no game on the screen. This also settles
    // whether the brand has a side bar.
    DisplayGameCamera(false);
    // Tabs of sections this edition does not offer are not shown.
    for (auto* hidden : {layout.MyLessonsTabControl.Get(), layout.AdminTabControl.Get()})
        if (hidden)
            hidden->Owner().SetActive(false);
    layout.MyClassesTabControl->OnClick.Add(this, [this] {
        Navigation->NavigateTo(
            Engine::New<NavigationPackage>(
                Section::InspectClass, Client::Strings::TeacherPlatform::Tabs::MyClasses(), "InspectClass"),
            true, true);
    });
    // The library's tab, unless the account's product leaves the library out.
    const auto& product = Client::Config::WrenfoldApp::Product;
    // Without a product to ask, the tab is shown.
    layout.LibraryTabControl->Owner().SetActive(!product || !product->DisableLibrary());
    layout.LibraryTabControl->OnClick.Add(this, [this] {
        Navigation->NavigateTo(Engine::New<NavigationPackage>(Section::LibraryCategories,
                                                              Client::Strings::Dashboard::Library::Header(),
                                                              "Library"),
                               true, true);
    });
    // The help page opens from the side bar when the machine's settings name one.
    layout.SupportButton->Owner().SetActive(SupportUrl().has_value());
    // Comes after the tabs above have been switched on or off, because hidden ones get no place in
    // the column.
    ArrangeSideBar();
    layout.SupportButton->OnClick.Add(this, [this] { OpenSupportPage(); });
    layout.SelwickLessonsTabControl->OnClick.Add(
        this, [this] { Navigation->NavigateTo(CurriculumNavigationPackage(), true, true); });
    layout.HomeTabControl->OnClick.Add(this, [this] { OpenDefaultSection(true); });
    // Unlike the other tabs, this one passes false for clearing the breadcrumbs, so the trail that
    // led here is kept.
    layout.SettingsTabControl->OnClick.Add(this, [this] {
        Navigation->NavigateTo(
            Engine::New<NavigationPackage>(Section::Settings,
                                           Client::Strings::TeacherPlatform::Tabs::Settings(), "Settings"),
            false, true);
    });
    // Watches for games for as long as the screen lives; it has no end of its own.
    NewCoroutine(&TeacherPlatform::FollowOtherRuns, this);
    Banner->ProfileButtonClicked.Add(this, [this] { AskForClass(false); });
    Client::TeacherPlatform::UniformTextAutosizingGroup::TextSet tabs;
    // Labels the layout lacks are left out. The group gives the tabs one common text size between
    // the two limits, so a long word in one tab makes the others smaller too.
    for (auto* label :
         {layout.AdminTabText.Get(), layout.MyClassesTabText.Get(), layout.CurriculumSideBarText.Get(),
          layout.MyLessonsTabText.Get(), layout.LibraryTabText.Get(), layout.SupportTabText.Get(),
          layout.SettingsTabText.Get()})
        if (label)
            tabs.insert(label);
    TextResizer = std::make_unique<Client::TeacherPlatform::UniformTextAutosizingGroup>(
        *this, tabs, TabTextMinSize, TabTextMaxSize);
    OnStartRender();
}

// Puts the screen on show in a fixed order: camera and scale, welcome, courses, first section,
// class. The welcome covers the screen while the rest settles beneath it.
void TeacherPlatform::OnStartRender() {
    auto& layout = *SceneLayout;
    // Drawn by hand before the shared canvas, so that what stands on that canvas (the loading
    // screen, the games' popups, the developer's menu) is drawn over the teacher's screen.
    if (auto* camera = layout.Camera.Get()) {
        layout.Canvas->SetRenderMode(Engine::UI::RenderMode::ScreenSpaceCamera);
        layout.Canvas->SetWorldCamera(camera);
        Tech::Vexel::GameCanvas::SetPlatformCamera(camera);
    }
    // Called once by hand for the present window; the event brings only the later changes.
    EnforceAspectRatio();
    Tech::Vexel::GameCanvas::OnEnforceAspectRatio().Add(this, &TeacherPlatform::EnforceAspectRatio);
    // Remembered so that DrawOverSharedCanvas can put the canvas back in its old order.
    _canvasOrderUnder = layout.Canvas->SortingOrder;
    // The final pass draws the platform camera under the shared canvas in every frame.
    if (auto* final = Tech::Vexel::FinalCamera::Instance())
        final->PlatformOverCanvas = false;
    // While this lock lives, other requests for a banner form have no effect. EndWelcome deletes
    // it, or FollowOtherRuns does when a game takes the screen.
    auto lock = Engine::New<Tech::Flow::Transient>("banner welcome lock");
    lock->DependsOn(this);
    Banner->Display(Banner::DisplayType::FullScreen, lock, true);
    // The welcome lasts at most 2 s; once the loading screen has gone, a tap ends it sooner.
    _welcomeTimer = Engine::New<Tech::Flow::Timer>(2000, false, "teacher platform welcome");
    _welcomeTimer->DependsOn(this);
    // Runs both when the time is up and when a tap deletes the timer, so the two ways out share
    // one path. The timer also goes with the screen, and then there is nothing left to change.
    _welcomeTimer->Deleted.Add(this, [this](Tech::Flow::Transient&) {
        if (!IsDeleted())
            EndWelcome();
    });
    NewCoroutine(&TeacherPlatform::EndWelcomeOnTap, this);
    // Read before the first navigation, since the curriculum's package carries this list.
    _courses = UserCourseData::GetAllUserCourses();
    OpenDefaultSection(true);
    layout.ClassName->SetText("-");
    ChooseClass();
    NewCoroutine(&TeacherPlatform::WaitForBanner, this);
}

// An empty list may mean a school without classes or no school at all; SchoolClassesKnown tells
// which.
std::vector<SchoolClass> TeacherPlatform::SchoolClasses() {
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    if (!service || !service->School || !service->School->School())
        return {};
    return service->School->School()->Classes;
}

// The offline store does not count as knowledge: an empty list from it says nothing about the real
// school.
bool TeacherPlatform::SchoolClassesKnown() {
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    return service && service->School && service->School->School() &&
           !dynamic_cast<Tech::Fernwick::SchoolStoreOffline*>(service->School.Get());
}

// Opens the panel with the school's classes and acts on the answer. If it closes without a choice,
// the start goes on with no class, while a teacher who came by the profile button keeps the
// present one.
void TeacherPlatform::AskForClass(bool atStart) {
    auto answer = ClassSelectSlidingPanel::Create(*this, SchoolClasses());
    // Holds the platform weakly, since the answer may come after the screen has gone.
    auto answered = [self = Engine::Weak<TeacherPlatform>(this), answer, atStart] {
        auto* platform = self.Get();
        if (!platform || platform->IsDeleted())
            return;
        if (answer->Available() && answer->Value())
            platform->SwitchClass(answer->Value(), true);
        else if (atStart)
            platform->SwitchClass(std::nullopt, false);
    };
    // An answer that is over already will not raise Deleted again, so its handler is called
    // directly.
    if (answer->IsDeleted())
        answered();
    else
        answer->Deleted.Add(this, [answered](Tech::Flow::Transient&) { answered(); });
}

// Picks the first class in this order: the one a link names, the school's only one, none, or the
// teacher's choice. A link whose id cannot be parsed is ignored and the usual choice follows.
void TeacherPlatform::ChooseClass() {
    auto classes = SchoolClasses();
    // A link that names a class opens on it; one whose class the school lacks opens on none.
    if (Client::Config::WrenfoldApp::Platform) {
        auto& linker = Client::Config::WrenfoldApp::Platform->Factory().GetOrCreateDeepLinker();
        if (auto id = linker.Get("classId"))
            if (auto guid = Engine::Guid::Parse(*id)) {
                auto match = std::find_if(classes.begin(), classes.end(),
                                          [&](const SchoolClass& each) { return each.Id == *guid; });
                SwitchClass(match == classes.end() ? std::nullopt : std::optional<SchoolClass>(*match), true);
                return;
            }
    }
    if (classes.size() == 1) {
        SwitchClass(classes.front(), true);
        return;
    }
    if (classes.empty()) {
        SwitchClass(std::nullopt, false);
        // A school known to have no class is reminded of it; a guest's school knows of none.
        if (SchoolClassesKnown())
            if (auto reminder = NotificationSlidingPanel::Create(*this))
                reminder->SetText(Client::Strings::ClassSelect::Reminder(),
                                  Client::Strings::ClassSelect::NoClassAssigned());
        return;
    }
    // Several classes: the teacher picks one.
    AskForClass(true);
}

// Waits for the loading screen to go before it listens, so a tap on that screen does not end the
// welcome. If the timer has run out by then, the loop is skipped.
Routine TeacherPlatform::EndWelcomeOnTap() {
    while (Client::App::LoadingScreens::Current())
        co_yield nullptr;
    // Before, the loading screen's own icon showed over it.
    _loadingScreenGone = true;
    RefreshLoadingIcon();
    while (_welcomeTimer && !_welcomeTimer->IsDeleted()) {
        if (Engine::Input::GetMouseButtonDown(0)) {
            // Deleting the timer raises its Deleted event, and the handler set in OnStartRender
            // calls EndWelcome.
            _welcomeTimer->Delete();
            co_return;
        }
        co_yield nullptr;
    }
}

// The third way out of the welcome, beside the timer and the tap: once the default section is open
// and the loading screen has gone, there is nothing left to cover. Whichever comes first wins; a
// later EndWelcome asks for the banner it already has and changes nothing.
Routine TeacherPlatform::WaitForBanner() {
    const auto section = DefaultNavigationPackage()->Section;
    while (!Navigation->CurrentSection || *Navigation->CurrentSection != section)
        co_yield nullptr;
    while (Client::App::LoadingScreens::Current())
        co_yield nullptr;
    EndWelcome();
}

Routine TeacherPlatform::FollowOtherRuns() {
    // A run started elsewhere than in lesson play (the driver, the developer's pages) takes
    // the shared screen as a lesson's does, and gives it back when it ends. Meanwhile nothing
    // of the teacher's screen answers a tap, as while a lesson's game plays: not a popup, a
    // sliding panel or an open lesson's card, which could start a second game.
    bool shown = false;
    while (true) {
        // A run that lesson play started itself is left out, because lesson play looks after the
        // screen for it.
        const bool run = Client::Physicals::ActivityNotice::Running() &&
                         !(LessonPlay && LessonPlay->IsShowing() && LessonPlay->OwnsCurrentRun());
        // Acts only when a run starts or ends. Doing so in every frame would override what others
        // set in between.
        if (run != shown) {
            shown = run;
            HoldTeacherInput(run);
            DisplayGameCamera(run);
            if (run) {
                // The welcome may still hold its lock, and Display would then drop the request to
                // hide.
                Banner->DeleteLock();
                Banner->Display(Banner::DisplayType::Hidden, nullptr, true);
            } else {
                Banner->Display(Banner::DisplayType::Banner, nullptr, true);
            }
        }
        co_yield nullptr;
    }
}

// After the lock has gone, the banner still holds for one second and slides for 300 ms. If the
// timer ended the welcome after 2 s, the banner is in place about 3.3 s after the start.
void TeacherPlatform::EndWelcome() {
    Banner->DeleteLock();
    // A game that took the screen meanwhile keeps it; the banner comes back when it ends.
    if (Client::Physicals::ActivityNotice::Running() || IsRunningLessonPlay())
        return;
    Banner->Display(Banner::DisplayType::Banner, nullptr, false);
}

void TeacherPlatform::EnforceAspectRatio() {
    if (!SceneLayout)
        return;
    // The screen is always as many units wide as the scene is laid out for.
    if (auto* scaler = SceneLayout->Canvas->Owner().GetComponent<Engine::UI::CanvasScaler>()) {
        scaler->UiScaleMode = Engine::UI::ScaleMode::ConstantPixelSize;
        // A viewport 1920 pixels wide over a reference width of 2560 gives a factor of 0.75, and
        // 1920 / 0.75 is 2560 units again. A narrower viewport lowers the factor, not the number
        // of units.
        scaler->ScaleFactor = Tech::Vexel::GameCanvas::ScreenWidth() *
                              Tech::Vexel::GameCanvas::FullViewPort().width / scaler->ReferenceResolution.x;
    }
}

void TeacherPlatform::Teardown(Tech::Flow::Transient&) {
    if (_tornDown)
        return;
    // Set before the icon is refreshed: OwnLoadingIcon reads it and offers nothing, so the icon in
    // use before comes back while ours still exists.
    _tornDown = true;
    RefreshLoadingIcon();
    // A newer screen may have registered itself already, and its entry must stay.
    if (TheInstance().Get() == this)
        TheInstance() = {};
    if (auto* proxy = Tech::Vexel::VexelMessagesProxy::Instance())
        proxy->ApplicationFocusChanged.Remove(this, &TeacherPlatform::AppChangedFocus);
    _highlightedSceneNodes.clear();
    if (auto* final = Tech::Vexel::FinalCamera::Instance())
        final->PlatformOverCanvas = false;
    Tech::Vexel::GameCanvas::OnEnforceAspectRatio().Remove(this, &TeacherPlatform::EnforceAspectRatio);
    // The shared camera is cleared only if it is still this screen's. The check reads the layout,
    // so it has to come before the reset below.
    if (SceneLayout && Tech::Vexel::GameCanvas::PlatformCamera() == SceneLayout->Camera.Get())
        Tech::Vexel::GameCanvas::SetPlatformCamera(nullptr);
    // BlockAll may be cut off before its barrier ends, and the event systems it switched off would
    // then stay off for the whole application.
    RestoreEventSystems();
    SceneLayout.reset();
    // Kept for the next screen, which waits for it before it loads the same scene again.
    if (_sceneInstance && _sceneInstance->IsLoaded())
        Unloading() = Engine::SceneManager::UnloadSceneAsync(*_sceneInstance);
    _sceneInstance = {};
}

void TeacherPlatform::OpenDefaultSection(bool shouldClearBreadCrumbs) {
    Navigation->NavigateTo(DefaultNavigationPackage(), shouldClearBreadCrumbs, true);
}

// Asks the service for another class, or for none when cl is empty, and finishes in ClassSwitched.
// That happens at once if the service has nothing to wait for, otherwise when the returned
// transient ends. Without a service only the class label is refreshed.
void TeacherPlatform::SwitchClass(
    const std::optional<Orvane::Wrenfold::Classroom::API::Models::Shared::Class>& cl,
    bool shouldRebuildScheduler) {
    auto* service = Tech::Fernwick::Fernwick::ClassroomService();
    if (!service) {
        UpdateClassIcon();
        return;
    }
    auto switched = service->SwitchClass(cl);
    auto done = [self = Engine::Weak<TeacherPlatform>(this), shouldRebuildScheduler] {
        if (auto* platform = self.Get(); platform && !platform->IsDeleted())
            platform->ClassSwitched(shouldRebuildScheduler);
    };
    if (!switched || switched->IsDeleted()) {
        done();
        return;
    }
    // A class whose store must load first shows the loading card meanwhile.
    _classStoreLoading = Engine::Weak<Tech::Flow::Transient>(switched.Get());
    RefreshLoadingIcon();
    Tech::Vexel::LoadingIcon::Show(switched.Get());
    switched->Deleted.Add(this, [this, done](Tech::Flow::Transient&) {
        // The store is loaded by now, so this swaps the card for the spinner again before the new
        // class is taken up.
        if (!IsDeleted())
            RefreshLoadingIcon();
        done();
    });
}

// Brings the parts that depend on the class into line with the service's present one. A class page
// is reloaded for the new class; with no class it has nothing to show and the default section
// opens instead.
void TeacherPlatform::ClassSwitched(bool shouldRebuildScheduler) {
    auto current = CurrentClass();
    if (Navigation && (Navigation->CurrentSection == Section::InspectClass ||
                       Navigation->CurrentSection == Section::ClassStudents)) {
        if (current)
            Navigation->ReloadCurrentBreadcrumbs();
        else
            OpenDefaultSection(true);
    }
    UpdateClassIcon();
    if (SceneLayout && SceneLayout->MyClassesTabControl) {
        // The tab needs both a class and a brand that offers it. Its coming or going moves the
        // tabs below, so the column is laid out again.
        SceneLayout->MyClassesTabControl->Owner().SetActive(
            current.has_value() && Client::UiExtensions::CurriculumBranding::HasOneTouchStart());
        ArrangeSideBar();
    }
    // Without a class there is nothing to schedule, even if the caller asked for it, as a link to
    // an unknown class does.
    if (shouldRebuildScheduler && LessonScheduler && current)
        LessonScheduler->BuildSchedule(*current);
    if (LessonSelect && LessonSelect->IsShowing())
        LessonSelect->RefreshPlan();
    if (TextResizer)
        TextResizer->AutosizeGroup();
}

// Stacks the active tabs without gaps, in the order of the list. If the second of four is hidden,
// the others stand at -200, -300 and -400. Call it again whenever a tab is switched on or off.
void TeacherPlatform::ArrangeSideBar() {
    if (!SceneLayout)
        return;
    auto& layout = *SceneLayout;
    constexpr float first = -200, step = 100;
    float y = first;
    for (auto* tab : {&layout.SelwickLessonsTabControl->Owner(), &layout.MyLessonsTabControl->Owner(),
                      &layout.LibraryTabControl->Owner(), &layout.MyClassesTabControl->Owner(),
                      &layout.AdminTabControl->Owner(), &layout.SettingsTabControl->Owner(),
                      &layout.SupportButton->Owner()}) {
        // Looks at the tab's own flag and not at its parents', so the layout also comes out right
        // while the whole side bar is hidden.
        if (!tab->ActiveSelf())
            continue;
        auto& rect = static_cast<Engine::UI::RectTransform&>(tab->GetTransform());
        rect.SetAnchoredPosition({rect.AnchoredPosition().x, y});
        y -= step;
    }
}

void TeacherPlatform::SetCurriculumChoice(Platform::CurriculumChoice choice) {
    // Once a forced choice is in place, later calls change nothing.
    if (!HasChoice(CurriculumChoice, Platform::CurriculumChoice::Forced))
        CurriculumChoice = choice;
}

void TeacherPlatform::UpdateClassIcon() {
    if (!SceneLayout)
        return;
    auto cl = CurrentClass();
    SceneLayout->ClassName->SetText(cl && cl->Name ? *cl->Name : std::string("-"));
}

// Several callers can block at once: each transient joins the running barrier, and input returns
// when the barrier ends. Only the first one starts the coroutine.
void TeacherPlatform::BlockAllInput(const Engine::Ref<Tech::Flow::Transient>& transient) {
    if (_allInputBlockerBarrier && !_allInputBlockerBarrier->IsDeleted()) {
        _allInputBlockerBarrier->Add(transient);
        return;
    }
    _allInputBlockerBarrier =
        Engine::New<Tech::Flow::Barrier>(std::string("teacher platform all input blocker"));
    _allInputBlockerBarrier->Add(transient);
    NewCoroutine(&TeacherPlatform::BlockAll, this, _allInputBlockerBarrier);
}

Routine TeacherPlatform::BlockAll(Engine::Ref<Tech::Flow::Barrier> barrier) {
    for (auto* system : Engine::SceneManager::FindComponents<Engine::UI::EventSystem>())
        if (system->Enabled()) {
            system->SetEnabled(false);
            _disabledEventSystems.emplace_back(system);
        }
    co_yield barrier;
    RestoreEventSystems();
}

// Called by BlockAll and by Teardown; the cleared list makes a second call do nothing.
void TeacherPlatform::RestoreEventSystems() {
    for (auto& system : _disabledEventSystems)
        if (auto* alive = system.Get())
            alive->SetEnabled(true);
    _disabledEventSystems.clear();
}

// Stays true through the fade at the end, because the blocker is deactivated only after it.
bool TeacherPlatform::NonPopupInputBlocked() const {
    return SceneLayout && SceneLayout->TPInputBlocker && SceneLayout->TPInputBlocker->Owner().ActiveSelf();
}

void TeacherPlatform::BlockNonPopupAndPanelInput(const Engine::Ref<Tech::Flow::Transient>& transient) {
    if (_inputBlockerBarrier && !_inputBlockerBarrier->IsDeleted()) {
        _inputBlockerBarrier->Add(transient);
        return;
    }
    // The old barrier is over but its fade may still run. Replacing it here tells that coroutine
    // to leave the blocker to the new one.
    _inputBlockerBarrier = Engine::New<Tech::Flow::Barrier>(std::string("teacher platform input blocker"));
    _inputBlockerBarrier->Add(transient);
    NewCoroutine(&TeacherPlatform::BlockUnderPopups, this, _inputBlockerBarrier);
}

// Dims what lies under popups and panels until the barrier ends, then fades the dimming out. The
// first fade is always waited for, so even a very short block dims for a quarter of a second
// before it clears.
Routine TeacherPlatform::BlockUnderPopups(Engine::Ref<Tech::Flow::Barrier> barrier) {
    auto* blocker = SceneLayout ? SceneLayout->TPInputBlocker.Get() : nullptr;
    if (!blocker)
        co_return;
    blocker->Owner().SetActive(true);
    // Starts from clear, whatever the last fade left behind.
    blocker->CrossFadeAlpha(0, 0, true);
    blocker->CrossFadeAlpha(0.4f, 0.25f, true);
    co_yield 0.25f;
    co_yield barrier;
    auto timer = Engine::New<Tech::Flow::Timer>(250, false, "blocker fade");
    timer->DependsOn(this);
    while (!timer->IsDeleted()) {
        // A newer block has taken over, and its own fade sets the alpha from now on; the blocker
        // must stay active for it.
        if (_inputBlockerBarrier != barrier)
            co_return;
        // Halfway, at 125 ms, the alpha is 0.4 * (1 - 0.5) = 0.2.
        blocker->CrossFadeAlpha(0.4f * (1 - std::clamp(timer->ElapsedMS / 250.0f, 0.0f, 1.0f)), 0, true);
        co_yield nullptr;
    }
    if (_inputBlockerBarrier == barrier || !_inputBlockerBarrier || _inputBlockerBarrier->IsDeleted())
        blocker->Owner().SetActive(false);
}

void TeacherPlatform::HoldTeacherInput(bool held) {
    if (!SceneLayout || !SceneLayout->TPRectTransform)
        return;
    auto groupOn = [held](Engine::SceneObject* object) -> Engine::UI::CanvasGroup* {
        if (!object)
            return nullptr;
        auto* group = object->GetComponent<Engine::UI::CanvasGroup>();
        // A group is added only to hold. On release a missing group means that nothing was held,
        // so there is nothing to undo.
        if (!group && held)
            group = &object->AddComponent<Engine::UI::CanvasGroup>();
        return group;
    };
    // Everything the teacher taps is below the dashboard's parent; the clock's bar is not.
    if (auto* group = groupOn(SceneLayout->TPRectTransform->Owner().Parent())) {
        // Both are needed: the first stops the controls from responding, the second lets taps pass
        // through to what lies beneath.
        group->SetInteractable(!held);
        group->SetBlocksRaycasts(!held);
    }
    // An open lesson's card steps out of the game's way, as it does for the lesson's own games.
    if (auto* group = groupOn(SceneLayout->PlayLessonPanel.Get()))
        group->SetAlpha(held ? 0.0f : 1.0f);
}

// Swaps between the teacher's panels and a game. The main panel and the side bar give way, and the
// banner carries the logo when the brand has no side bar to show it.
void TeacherPlatform::DisplayGameCamera(bool display) {
    if (!SceneLayout)
        return;
    SceneLayout->MainPanel->SetActive(!display);
    // Has to follow the change above, since OwnLoadingIcon checks whether the main panel is
    // active.
    RefreshLoadingIcon();
    const bool sideBar = Client::UiExtensions::CurriculumBranding::HasSidebar();
    if (Banner)
        Banner->ShowLogo(!sideBar);
    if (sideBar) {
        SceneLayout->SideBar->SetActive(!display);
        return;
    }
    // A brand without the side bar gives its room to the main panel.
    SceneLayout->SideBar->SetActive(false);
    if (auto* panel = dynamic_cast<Engine::UI::RectTransform*>(&SceneLayout->MainPanel->GetTransform())) {
        // Moves the left edge to 0 and keeps the rest, so repeated calls give the same result.
        auto offset = panel->OffsetMin();
        offset.x = 0;
        panel->SetOffsetMin(offset);
    }
}

bool TeacherPlatform::AllowOverviewForThisAccount() {
    return Client::UiExtensions::CurriculumBranding::HasLessonOverview();
}

// The flag allows the overview for the selected course even where the account's brand does not.
bool TeacherPlatform::AllowOverview() const {
    return AlwaysAllowOverviewForSelectedCourse || AllowOverviewForThisAccount();
}

void TeacherPlatform::DrawOverSharedCanvas(bool over) {
    if (over == _drawnOver || !SceneLayout || _tornDown)
        return;
    // Set before the refresh, because OwnLoadingIcon gives no icon while the screen is drawn over
    // the shared canvas.
    _drawnOver = over;
    RefreshLoadingIcon();
    SceneLayout->Canvas->SortingOrder = over ? CanvasOrderOver : _canvasOrderUnder;
    if (auto* final = Tech::Vexel::FinalCamera::Instance())
        final->PlatformOverCanvas = over;
}

Tech::Vexel::ILoadingIcon* TeacherPlatform::OwnLoadingIcon() const {
    // While a game loads under the lesson's card, or shows, or the loading screen stands over
    // the screen, the icon in use before stays: it is drawn where the class can see it.
    if (_tornDown || !_loadingScreenGone || _drawnOver || !SceneLayout ||
        !SceneLayout->MainPanel->ActiveSelf())
        return nullptr;
    // The card is chosen while a class store loads, the spinner otherwise. An icon whose template
    // failed has no scene node: a missing card falls back to the spinner, a missing spinner to
    // null.
    auto* storeLoading = _classStoreLoading.Get();
    if (storeLoading && !storeLoading->IsDeleted() && _purpleLoadingIcon && _purpleLoadingIcon->SceneNode())
        return _purpleLoadingIcon.Get();
    return SpinnerLoadingIcon && SpinnerLoadingIcon->SceneNode() ? SpinnerLoadingIcon.Get() : nullptr;
}

// Makes the shared loading icon match what OwnLoadingIcon wants now. Call it after each change to
// something that method reads.
void TeacherPlatform::RefreshLoadingIcon() {
    using Tech::Vexel::LoadingIcon;
    auto* active = LoadingIcon::ActiveIcon();
    const bool ours = active && (active == SpinnerLoadingIcon.Get() || active == _purpleLoadingIcon.Get());
    if (auto* own = OwnLoadingIcon()) {
        // Remembers the earlier icon only when it is not one of ours. Going from the spinner to
        // the card would otherwise record the spinner as the icon to give back.
        if (!ours)
            _iconBefore = Engine::Weak<Tech::Vexel::ILoadingIcon>(active);
        LoadingIcon::UseIcon(*own);
        return;
    }
    // Someone else's icon is in use, so there is nothing to return.
    if (!ours)
        return;
    // If the earlier icon is gone, or there was none, ours is just switched off.
    if (auto* before = _iconBefore.Get())
        LoadingIcon::UseIcon(*before);
    else
        active->Disable();
}

// Logging out goes through a restart of the application, and only after a yes; any other answer
// leaves everything as it is.
void TeacherPlatform::Logout() {
    TPConfirmationPopup::ShowConfirmation(
        "", Client::Strings::Options::LogoutConfirmation::Body(),
        Client::Strings::Options::LogoutConfirmation::Yes(),
        Client::Strings::Options::LogoutConfirmation::No(),
        [](bool confirmed) {
            if (confirmed)
                Restart(true);
        },
        true);
}

void TeacherPlatform::Restart(bool logout) {
    Engine::New<Client::App::RestartApplication>()->Perform(logout);
}

void TeacherPlatform::ExitApp() {
    TPConfirmationPopup::ShowConfirmation(
        Client::Strings::Options::Exit(), Client::Strings::Admin::Confirm(), "", "",
        [](bool confirmed) {
            if (confirmed)
                Engine::Application::Quit();
        },
        true);
}

} // namespace Client::Teacher::Platform
