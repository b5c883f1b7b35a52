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

#include "app/config/DevicePermissions.h"
#include "engine/platform/Application.h"
#include "screens/parents/LearningJourneyScreen.h"
#include "screens/runtime/GameWorldRuntime.h"
#include "screens/setupflow/AuthPromptPanel.h"
#include "screens/setupflow/SetupFlow.h"
#include "screens/welcome/WelcomeScreen.h"
#include "screens/worldmap/WorldMapScreen.h"

#include "screens/common/YesNoPrompt.h"
#include "screens/runtime/RuntimeInstance.h"

#include "app/widgets/CurriculumBranding.h"
#include "app/widgets/SmallComponents.h"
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

/// The welcome screen's learning journey is the grown-ups' view of it, behind their question;
/// a brand with the learning journey's roadblock keeps the world shut until the child has
/// walked the journey to its end.
class GrownUpsScreens : public Welcome::GrownUpsScreens {
public:
    bool HasLearningJourney() override { return true; }
    Engine::Ref<Tech::Vexel::Screen> LearningJourney() override {
        Parents::LearningJourneyScreen::OpenBehindGate();
        return {};
    }
    bool WorldLocked() override {
        if (!Client::UiExtensions::CurriculumBranding::HasLearningJourneyRoadblock())
            return false;
        Client::ClientProgression::LearningJourneyAdaptiveLearningContext context;
        if (GameWorld::Core::Progression::IsInitialised())
            context.AdaptiveLearning = GameWorld::Core::Progression::Instance().AdaptiveLearning();
        const auto journey = Client::ClientProgression::LearningJourneyData::Load(context);
        return journey.Stops.empty() || !journey.Complete();
    }
};

/// The popups of a microphone permission request: the world's yes-or-no question for a
/// pretended system question, and a message in the look of where the request comes from.
class PermissionPopups : public Client::Config::PermissionPopups {
public:
    Engine::Ref<Tech::Flow::Transient> Confirm(const std::string& title, const std::string& text,
                                               const std::string& confirm, const std::string& cancel,
                                               std::function<void(bool)> answered) override {
        return Engine::New<Popups::ConfirmationPopupGW>(title, text, confirm, cancel, std::move(answered));
    }
    Engine::Ref<Tech::Flow::Transient> Message(const std::string& title, const std::string& text) override {
        return Popups::GenericPopup::Show(title, text);
    }
};

/// The game camera's render camera, which the canvases that sit in the world's view draw through.
class GameRenderCamera : public Client::UiExtensions::WorldRenderCamera {
public:
    Engine::Camera* Camera() override { return Client::Physicals::GameCamera::CamrigRender(); }
};

/// The bedroom's tutorial waits for the intro's film and the world's confirmation popup.
class BedroomScreens : public Areas::Tutorials::BedroomScreens {
public:
    bool IntroIsCurrent() override { return Tech::Vexel::ScreenManager::CurrentIs<Intro::IntroSequence>(); }
    bool ConfirmationPopupIsCurrent() override {
        return Tech::Vexel::ScreenManager::CurrentIs<Popups::ConfirmationPopupGW>();
    }
};

class TeacherMainScreen : public Runtime::TeacherMainScreen {
public:
    bool Exists() override { return true; }
    Engine::Ref<Tech::Vexel::Scope> Create() override {
        return Engine::Ref<Tech::Vexel::Scope>(Engine::New<Client::Teacher::Platform::TeacherPlatform>());
    }
};

/// The sign-in question's gate, badge and error popup.
class SignInScreens : public SetupFlow::SignInScreens {
public:
    Engine::Ref<Tech::Flow::Transient> ParentalGate(std::function<void(bool)> answered) override {
        using Gate = Parents::ParentAuthenticationScreen;
        return Engine::Ref<Tech::Flow::Transient>(
            Gate::Overlay([answered](Gate::Result result) { answered(result == Gate::Result::Confirmed); },
                          Gate::Mode::Dashboard));
    }
    Engine::Ref<Tech::Flow::Transient> ErrorPopup(const std::string& title,
                                                  const std::string& text) override {
        return Engine::Ref<Tech::Flow::Transient>(
            Popups::GenericPopup::Show(title, text, Popups::GenericPopup::PopupDesign::SetupFlow, true));
    }
    Engine::Ref<Tech::Flow::Transient> CreateConnectionIndicator() override {
        auto* global = Client::GlobalScope::Instance();
        if (global == nullptr)
            return nullptr;
        auto indicator = Engine::New<Common::ConnectionIndicator>(*global);
        Engine::New<Tech::Flow::Coroutine>([indicator] { return PlaceConnectionIndicator(indicator); },
                                           std::string(), true);
        return indicator;
    }
    void ShowConnection(Tech::Flow::Transient& badge, int state) override {
        if (auto* indicator = dynamic_cast<Common::ConnectionIndicator*>(&badge);
            indicator && indicator->IsInstatiated())
            indicator->Display(static_cast<Common::ConnectionIndicatorState>(state));
    }
};

/// What start-up shows: the set-up flow, the editions' runtimes with their overlays, the
/// welcome screen, the intro and the loading screen.
class StartupScreens : public Client::App::StartupScreens {
public:
    Engine::Ref<Tech::Vexel::Screen> SetupFlow(Client::Product product,
                                               std::function<void()> readyToDownload) override {
        auto flow = Engine::New<SetupFlow::SetupFlow>(product);
        flow->OnReadyToDownloadAssetBundles = std::move(readyToDownload);
        return Engine::Ref<Tech::Vexel::Screen>(flow);
    }
    Engine::Ref<Tech::Vexel::Screen> GameWorldRuntime() override {
        auto runtime = Engine::New<Runtime::GameWorldRuntime>();
        // The overlay loads with the world and shows once free play starts.
        Common::CommonUIGameWorld::Initialize(*runtime);
        if (runtime->Loading)
            runtime->Loading->Deleted.Add(
                [](Tech::Flow::Transient&) { Common::CommonUI::InstantiateMaster(); });
        return Engine::Ref<Tech::Vexel::Screen>(runtime);
    }
    Engine::Ref<Tech::Vexel::Screen> ClassroomRuntime() override {
        auto runtime = Engine::New<Runtime::ClassroomRuntime>();
        // The classroom's overlay holds the games' pause button: it loads with the runtime and
        // shows while a game plays.
        Common::CommonUIClassroom::Initialize(*runtime);
        if (runtime->Loading)
            runtime->Loading->Deleted.Add(
                [](Tech::Flow::Transient&) { Common::CommonUI::InstantiateMaster(); });
        return Engine::Ref<Tech::Vexel::Screen>(runtime);
    }
    Engine::Ref<Tech::Vexel::Screen> WelcomeScreen() override {
        return Engine::Ref<Tech::Vexel::Screen>(Engine::New<Welcome::WelcomeScreen>());
    }
    Engine::Ref<Tech::Vexel::Screen> IntroSequence() override {
        return Engine::Ref<Tech::Vexel::Screen>(Engine::New<Intro::IntroSequence>());
    }
    Engine::Ref<Tech::Flow::Future<Engine::Weak<Tech::Vexel::Screen>>> OverlayLoadingScreen() override {
        return LoadingScreen::LoadingScreen::Overlay();
    }
};

} // namespace

void RegisterScreens() {
    using Client::App::StartupHooks;
    using Tech::Vexel::Screen;
    Client::App::StartupScreens::Install(std::make_shared<StartupScreens>());
    using LoadingScreen::LoadingIcons;
    StartupHooks::Register(StartupHooks::LoadingIcons, [] { return LoadingIcons::Instance().Load(); });
    StartupHooks::RegisterAction(StartupHooks::UseDashboardLoadingIcon, [] { LoadingIcons::UseDashboard(); });
    StartupHooks::RegisterAction(StartupHooks::UseGameLoadingIcon, [] { LoadingIcons::UseGame(); });
    // The teacher's main screen loads with the classroom's runtime.
    Runtime::TeacherMainScreen::Install(std::make_shared<TeacherMainScreen>());
    Areas::Tutorials::BedroomScreens::Install(std::make_shared<BedroomScreens>());
    // A guest teacher has the four well-known courses.
    Tech::Fernwick::ClassroomService::OfflineCourses.clear();
    for (const auto& id : Client::Teacher::Platform::StaticCourseData::OfflineCourses())
        Tech::Fernwick::ClassroomService::OfflineCourses.push_back(id.ToString());
    Welcome::GrownUpsScreens::Install(std::make_shared<GrownUpsScreens>());

    // The games, the world and the end of play switch the common overlay through one seam, and
    // the games ask their yes-or-no questions through another.
    Overlay::Install(std::make_shared<CommonOverlay>());
    Activities::ActivityPrompts::Install(std::make_shared<Prompts>());
    Client::UiExtensions::WorldRenderCamera::Install(std::make_shared<GameRenderCamera>());
    // A platform that asks for the microphone explains in a popup why a game needs it.
    Client::Config::PermissionPopups::Install(std::make_shared<PermissionPopups>());
    // The sign-in question asks for the parents' gate and shows its errors through screens
    // built above the flow.
    SetupFlow::SignInScreens::Install(std::make_shared<SignInScreens>());
    // A grown-up's pass into the parents' area lasts for the run it was given in: a restart or a
    // sign-out asks again.
    StartupHooks::RegisterAction(StartupHooks::RunEnded,
                                 [] { Parents::ParentAuthenticationScreen::ForgetDashboardPass(); });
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
    // The overlay is already back: the film's end or the bedroom's welcome brings it.
    StartupHooks::RegisterAction(StartupHooks::StartFreePlay,
                                 [] { GameManager::StartGameMode(GameMode::FreePlay); });
}

} // namespace Client::Screens
