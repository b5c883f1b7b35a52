#include "screens/registration/ScreenRegistration.h"

#include "screens/intro/IntroSequence.h"
#include "screens/loading/LoadingIcons.h"
#include "screens/loading/LoadingScreen.h"
#include "screens/name/GenderSelectScreen.h"
#include "screens/overlay/CommonUI.h"
#include "screens/overlay/CommonUIGameWorld.h"
#include "screens/overlay/CommonUIParts.h"
#include "screens/overlay/ConnectionIndicator.h"
#include "screens/overlay/OverlayRegistration.h"
#include "screens/parents/ParentAuthenticationScreen.h"
#include "screens/parents/StickerBookScreen.h"
#include "screens/popups/ConfirmationPopup.h"
#include "screens/popups/GenericPopup.h"
#include "screens/popups/GenericPopupActivity.h"
#include "screens/runtime/ClassroomRuntime.h"
#include "teacher/platform/TeacherPlatform.h"
#include "teacher/platform/UserCourseData.h"

#include "app/startup/RestartApplication.h"
#include "engine/platform/Application.h"
#include "screens/parents/LearningJourneyScreen.h"
#include "screens/runtime/GameWorldRuntime.h"
#include "screens/setupflow/AuthPromptPanel.h"
#include "screens/setupflow/SetupFlow.h"
#include "screens/welcome/WelcomeScreen.h"
#include "screens/worldmap/WorldMapScreen.h"

#include "screens/common/YesNoPrompt.h"
#include "screens/runtime/RuntimeInstance.h"

#include "SoundKeys.h"
#include "app/widgets/CurriculumBranding.h"
#include "app/widgets/SmallComponents.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"
#include "learning/LearningJourneyData.h"
#include "learning/Progression.h"
#include "world/areas/AllAreas.h"
#include "world/areas/transitions/Transition.h"
#include "world/bedroom/BedroomCustomisationScreen.h"
#include "world/bedroom/BedroomTutorial.h"
#include "world/bedroom/FittingScreen.h"
#include "world/cameras/GameCamera.h"
#include "world/trail/BreadCrumbs.h"
#include "world/trail/WorldTutorial.h"

#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "app/services/GameManager.h"
#include "app/services/GlobalScope.h"
#include "app/services/Overlay.h"

#include "app/startup/StartupHooks.h"
#include "engine/ui/RectTransform.h"
#include "framework/flow/Coroutine.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include <memory>

namespace Client::Screens {

namespace {
/// Loads the connection badge and lays it over the whole canvas.
Tech::Flow::Routine PlaceConnectionIndicator(Engine::Ref<Common::ConnectionIndicator> indicator) {
    co_yield indicator->Load();
    if (indicator->IsDeleted())
        co_return;
    indicator->Instantiate();
    indicator->SetCanvasParentTo(false, false);
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&indicator->SceneNode().GetTransform())) {
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetSizeDelta({0, 0});
        rect->SetAnchoredPosition({0, 0});
    }
}
} // namespace

namespace {

/// The common overlay of the screens.
class CommonOverlay final : public Overlay {
public:
    OverlayMode Mode() const override { return Common::CommonUI::CurrentDisplayMode(); }
    void SetMode(OverlayMode mode, OverlaySwitch how) override {
        // While a game plays, the child can always leave it: what hides the overlay for the
        // monkey or a spotlight keeps the game's pause button.
        if (mode == OverlayMode::Hidden && how.KeepGameButtons &&
            Activities::ActivityManager::IsInitialised())
            if (auto* run = Activities::ActivityManager::Instance().Current.Get();
                run && run->IsMainLoopRunning())
                mode = OverlayMode::InGame;
        Common::CommonUI::SetVisible(mode, how.UpdateStats, how.Mute, how.Force);
    }
    bool HeldByScreen() const override {
        return Tech::Vexel::ScreenManager::Owns<CharacterCustomization::FittingScreen>();
    }
    void SetMenuButtonInteractable(bool interactable) override {
        if (auto* overlay = Common::CommonUI::Instance())
            overlay->SetInGameMenuButtonInteractable(interactable);
    }
};

/// The games' questions to the child, over the global scope.
class Prompts final : public Activities::ActivityPrompts {
public:
    Engine::Ref<Tech::Flow::Future<bool>> AskYesNo() override {
        auto* scope = Client::GlobalScope::Instance();
        if (scope == nullptr)
            return {};
        return Common::YesNoPrompt::CreateFuture(*scope, std::nullopt, true).second;
    }
    Engine::Ref<Tech::Flow::Future<bool>> AskYesNoInScope(Tech::Vexel::Scope& scope) override {
        auto [prompt, answer] = Common::YesNoPrompt::CreateFuture(scope, std::nullopt, true);
        scope.SetDependant(*prompt);
        return answer;
    }
    void AskInScope(const std::string& message, Tech::Vexel::Scope& scope,
                    std::function<void(bool)> answered) override {
        Popups::GenericPopupActivity::Spawn(message, scope, std::move(answered));
    }
};

} // namespace

void RegisterScreens() {
    using Client::App::StartupHooks;
    using Tech::Vexel::Screen;
    StartupHooks::SetupFlow = [](Client::Product product, std::function<void()> readyToDownload) {
        auto flow = Engine::New<SetupFlow::SetupFlow>(product);
        flow->OnReadyToDownloadAssetBundles = std::move(readyToDownload);
        return Engine::Ref<Screen>(flow);
    };
    StartupHooks::OverlayLoadingScreen = [] { return LoadingScreen::LoadingScreen::Overlay(); };
    using LoadingScreen::LoadingIcons;
    StartupHooks::Register(StartupHooks::LoadingIcons, [] { return LoadingIcons::Instance().Load(); });
    StartupHooks::RegisterAction(StartupHooks::UseDashboardLoadingIcon, [] { LoadingIcons::UseDashboard(); });
    StartupHooks::RegisterAction(StartupHooks::UseGameLoadingIcon, [] { LoadingIcons::UseGame(); });
    StartupHooks::GameWorldRuntime = [] {
        auto runtime = Engine::New<Runtime::GameWorldRuntime>();
        // The overlay loads with the world and shows once free play starts.
        Common::CommonUIGameWorld::Initialize(*runtime);
        if (runtime->Loading)
            runtime->Loading->Deleted.Add(
                [](Tech::Flow::Transient&) { Common::CommonUI::InstantiateMaster(); });
        return Engine::Ref<Screen>(runtime);
    };
    StartupHooks::ClassroomRuntime = [] {
        auto runtime = Engine::New<Runtime::ClassroomRuntime>();
        // The classroom's overlay holds the games' pause button: it loads with the runtime and
        // shows while a game plays.
        Common::CommonUIClassroom::Initialize(*runtime);
        if (runtime->Loading)
            runtime->Loading->Deleted.Add(
                [](Tech::Flow::Transient&) { Common::CommonUI::InstantiateMaster(); });
        return Engine::Ref<Screen>(runtime);
    };
    // The teacher's main screen loads with the classroom's runtime.
    using Client::Teacher::Platform::TeacherPlatform;
    Runtime::ClassroomRuntime::TeacherPlatform = [] {
        return Engine::Ref<Tech::Vexel::Scope>(Engine::New<TeacherPlatform>());
    };
    TeacherPlatform::LoadingScreenShown = [] {
        return Tech::Vexel::ScreenManager::GetScreen<LoadingScreen::LoadingScreen>() != nullptr;
    };
    TeacherPlatform::Restart = [](bool logout) {
        Engine::New<Client::App::RestartApplication>()->Perform(logout);
    };
    TeacherPlatform::Quit = [] { Engine::Application::Quit(); };
    // A guest teacher has the four well-known courses.
    Tech::Fernwick::ClassroomService::OfflineCourses.clear();
    for (const auto& id : Client::Teacher::Platform::StaticCourseData::OfflineCourses())
        Tech::Fernwick::ClassroomService::OfflineCourses.push_back(id.ToString());
    StartupHooks::WelcomeScreen = [] { return Engine::Ref<Screen>(Engine::New<Welcome::WelcomeScreen>()); };
    // The welcome screen's learning journey is the grown-ups' view of it, behind their question.
    Welcome::WelcomeScreen::LearningJourney = [] {
        Parents::LearningJourneyScreen::OpenBehindGate();
        return Engine::Ref<Screen>();
    };
    // A brand with the learning journey's roadblock keeps the world shut until the child has
    // walked the journey to its end.
    Welcome::WelcomeScreen::WorldLocked = [] {
        if (!Client::UiExtensions::CurriculumBranding::HasLearningJourneyRoadblock())
            return false;
        Client::ClientProgression::LearningJourneyAdaptiveLearningContext context;
        if (GameWorld::Core::Progression::IsInitialised())
            context.AdaptiveLearning = GameWorld::Core::Progression::Instance().AdaptiveLearning();
        const auto journey = Client::ClientProgression::LearningJourneyData::Load(context);
        return journey.Stops.empty() || !journey.Complete();
    };
    StartupHooks::IntroSequence = [] { return Engine::Ref<Screen>(Engine::New<Intro::IntroSequence>()); };

    // The games, the world and the end of play switch the common overlay through one seam, and
    // the games ask their yes-or-no questions through another.
    Overlay::Install(std::make_shared<CommonOverlay>());
    Activities::ActivityPrompts::Install(std::make_shared<Prompts>());
    // The world's interface clicks sound in the current runtime, once the sound system runs.
    Client::UiExtensions::WorldUISound::PlaySound = [](int32_t key, Tech::Vexel::Scope& scope) {
        Tech::FMOD::FMODController::PlayOneShotIfRunning(
            &scope, Client::FMOD::SoundKey(static_cast<Client::FMOD::Banks::UI::sfx::World>(key)));
    };
    Client::UiExtensions::CanvasCameraAssigner::RenderCamera = [] {
        return Client::Physicals::GameCamera::CamrigRender();
    };
    // The sign-in question asks for the parents' gate and shows its errors through screens
    // built above the flow.
    SetupFlow::AuthPromptPanel::ParentalGate = [](std::function<void(bool)> answered) {
        using Gate = Parents::ParentAuthenticationScreen;
        return Engine::Ref<Tech::Flow::Transient>(
            Gate::Overlay([answered](Gate::Result result) { answered(result == Gate::Result::Confirmed); },
                          Gate::Mode::Dashboard));
    };
    // A grown-up's pass into the parents' area lasts for the run it was given in: a restart or a
    // sign-out asks again.
    StartupHooks::RegisterAction(StartupHooks::RunEnded,
                                 [] { Parents::ParentAuthenticationScreen::ForgetDashboardPass(); });
    SetupFlow::AuthPromptPanel::CreateConnectionIndicator = []() -> Engine::Ref<Tech::Flow::Transient> {
        auto* global = Client::GlobalScope::Instance();
        if (global == nullptr)
            return nullptr;
        auto indicator = Engine::New<Common::ConnectionIndicator>(*global);
        Engine::New<Tech::Flow::Coroutine>([indicator] { return PlaceConnectionIndicator(indicator); },
                                           std::string(), true);
        return indicator;
    };
    SetupFlow::AuthPromptPanel::ShowConnection = [](Tech::Flow::Transient& badge, int state) {
        if (auto* indicator = dynamic_cast<Common::ConnectionIndicator*>(&badge);
            indicator && indicator->IsInstatiated())
            indicator->Display(static_cast<Common::ConnectionIndicatorState>(state));
    };
    SetupFlow::AuthPromptPanel::ErrorPopup = [](const std::string& title, const std::string& text) {
        return Engine::Ref<Tech::Flow::Transient>(
            Popups::GenericPopup::Show(title, text, Popups::GenericPopup::PopupDesign::SetupFlow, true));
    };
    // A cut switches the game camera off while the scene changes; a capture draws through it.
    Areas::Transitions::TransitionCut::SetGameCameraActive = [](bool active) {
        if (auto* camera = Physicals::GameCamera::Instance())
            camera->SetActive(active);
    };
    Areas::Transitions::TransitionHelper::GameRenderCamera = [] {
        return Physicals::GameCamera::CamrigRender();
    };
    // The bedroom's customisation: the overlay's button opens it while the child is in the
    // bedroom, and it keeps the wardrobe shut, as the world map and the sticker book do.
    Common::CommonUIBedroom::CustomisationScreen = []() -> Engine::Ref<Tech::Vexel::Screen> {
        return Engine::New<CharacterCustomization::BedroomCustomisationScreen>();
    };
    Areas::Bedroom::ShowCustomisationButton() = [](bool active) {
        auto* ui = Common::CommonUI::Instance();
        if (!ui)
            return;
        if (ui->UIBedroom())
            ui->UIBedroom()->SetBedroomCustomisationButtonActive(active);
        // No quest arrow points out of the child's own room.
        if (auto* arrows = ui->QuestArrowParent())
            arrows->SetActive(!active);
    };
    for (std::type_index type : {std::type_index(typeid(CharacterCustomization::BedroomCustomisationScreen)),
                                 std::type_index(typeid(WorldMap::WorldMapScreen)),
                                 std::type_index(typeid(Parents::StickerBookScreen))})
        if (std::ranges::find(Areas::Bedroom::WardrobeBlockingScreens(), type) ==
            Areas::Bedroom::WardrobeBlockingScreens().end())
            Areas::Bedroom::WardrobeBlockingScreens().push_back(type);
    // The trail of crumbs guides each new avatar; these screens hide it while they are open or
    // on top.
    BreadCrumbs::Install();
    Areas::Tutorials::WorldTutorial::Install();
    BreadCrumbs::BlockingScreenTypes() = {typeid(Intro::IntroSequence), typeid(Name::GenderSelectScreen),
                                          typeid(Areas::Transitions::TransitionScreen)};
    BreadCrumbs::HidingTopScreenTypes() = {typeid(LoadingScreen::LoadingScreen),
                                           typeid(Parents::StickerBookScreen)};
    Common::InstallOverlay();
    Common::CommonUI::Menus().IntroRunning = [] {
        return Tech::Vexel::ScreenManager::Owns<Intro::IntroSequence>();
    };
    Areas::Tutorials::MonkeyInstructions::IntroIsCurrent = [] {
        return Tech::Vexel::ScreenManager::CurrentIs<Intro::IntroSequence>();
    };
    Areas::Tutorials::OpeningWardrobe::ConfirmationPopupIsCurrent = [] {
        return Tech::Vexel::ScreenManager::CurrentIs<Popups::ConfirmationPopupGW>();
    };
    // The overlay is already back: the film's end or the bedroom's welcome brings it.
    StartupHooks::RegisterAction(StartupHooks::StartFreePlay,
                                 [] { GameManager::StartGameMode(GameMode::FreePlay); });
}

} // namespace Client::Screens
