#include "app/startup/Boot.h"

#include "app/startup/BaseGame.h"
#include "app/startup/DebugMenuController.h"

#include "app/startup/StartupHooks.h"

#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"
#include "activities/catalogue/ActivityCatalogue.h"
#include "activities/launch/ActivityLauncherManager.h"
#include "app/services/Layers.h"
#include "app/widgets/WidgetComponents.h"
#include "learning/assets/CurriculumAssetMap.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/FernwickService.h"
#include "world/actors/ActorComponents.h"
#include "world/actors/Effect.h"
#include "world/areas/Area.h"
#include "world/areas/AreaManager.h"
#include "world/areas/StaticAreaData.h"
#include "world/bedroom/FittingScreen.h"
#include "world/crowd/StudentManager.h"
#include "world/interactives/InteractiveWorldController.h"
#include "world/interactives/NewInteractiveObjects.h"
#include "world/npcs/NPCManager.h"
#include "world/player/PlayerOutfitsOwn.h"
#include "world/props/Props.h"
#include "world/treasurehunt/TreasureHuntController.h"

#include "SoundKeys.h"
#include "audio/BankEventsRegistry.h"
#include "audio/FMODController.h"
#include "world/cameras/CameraStack.h"
#include "world/cameras/GameCamera.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryThreadSync.h"
#include "world/stories/StoryThreads.h"
#include "world/timeline/CutsceneTracks.h"

#include "app/branding/BrandingConsumer.h"

#include "audio/components/SoundComponents.h"
#include "audio/speech/SphinxRecognizer.h"
#include "framework/engine/EngineUtilities.h"
#include "framework/engine/ScrollRectImproved.h"
#include "framework/flow/Flow.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Screen.h"

#include "avatar/ActorOutfit.h"
#include "avatar/OutfitData.h"
#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ImageCodec.h"
#include "engine/camera/CameraBrain.h"
#include "engine/constraints/ParentConstraint.h"
#include "engine/core/Diagnostics.h"
#include "engine/navigation/NavMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Application.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Storage.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameDrawer.h"
#include "engine/render/LightmapContainer.h"
#include "engine/render/Material.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/sound/SoundAssets.h"
#include "engine/text/FontAssets.h"
#include "engine/timeline/Timeline.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UIComponents.h"
#include "engine/video/VideoPlayer.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace Client::App {

namespace fs = std::filesystem;

fs::path FindAssetFolder() {
    if (const char* set = std::getenv("WRENFOLD_ASSETS"); set && *set)
        return set;
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        for (fs::path candidate : {exe.parent_path().parent_path() / "assets",
                                   exe.parent_path().parent_path() / "share" / "wrenfold" / "assets"})
            if (fs::is_directory(candidate))
                return candidate;
    }
    return fs::current_path() / "assets";
}

namespace {

/// What the world and the activities do at the steps of start-up that are theirs.
Tech::Flow::Routine QuitRunningActivity() {
    auto& manager = Client::Activities::ActivityManager::Instance();
    if (auto* current = manager.Current.Get()) {
        current->Quit();
        while (manager.Current.Get())
            co_yield nullptr;
    }
}

Tech::Flow::Routine ReadAreaData() {
    if (Client::Areas::StaticAreaData::AreaData().empty())
        Client::Areas::StaticAreaData::Initialize();
    co_return;
}

/// The outfit catalogue, then the named characters' fixed looks, which are checked against it.
Tech::Flow::Routine ReadOutfitData() {
    for (auto [address, load] : {std::pair{"Assets/InternalAssets/Avatar/OutfitCatalogue.json",
                                           &Client::CharacterCustomization::OutfitData::Load},
                                 std::pair{"Assets/InternalAssets/Avatar/ActorOutfits.json",
                                           &Client::CharacterCustomization::ActorOutfit::Load}}) {
        auto text = Engine::AssetStore::Load<Engine::TextAsset>(address);
        load(text->Text());
        Engine::AssetStore::Release(address);
    }
    co_return;
}

/// The curriculum's asset map, once for the run: a restart keeps it.
Tech::Flow::Routine LoadCurriculumAssetMap() {
    if (!GameWorld::Learning::Assets::CurriculumAssetMap::Initialized())
        co_yield GameWorld::Learning::Assets::CurriculumAssetMap::Initialize();
}

/// The sound system with the master banks, once for the run.
Tech::Flow::Routine StartSound() {
    if (Tech::FMOD::FMODController::IsInitialised())
        co_return;
    Client::FMOD::RegisterSoundCatalogue();
    // The events' parameters and markers by name, for the data that names them by text.
    Client::FMOD::Generated::BankEvents::RegisterBankEvents();
    using Utility = Client::FMOD::Banks::Master_Bank::sfx::Utility;
    auto start = Tech::FMOD::FMODController::InitialiseAndLoad(
        Client::FMOD::SoundKey(Client::Assets::FMODBanks_::Desktop::MasterBankStrings),
        Client::FMOD::SoundKey(Utility::sfxMute), Client::FMOD::SoundKey(Utility::bgmMute),
        Client::FMOD::SoundKey(Utility::MuteAll),
        Client::FMOD::SoundKey(Client::FMOD::Banks::Master_Bank::vo::voProgrammerSound));
    // Its waits are passed on as they come, so that its failure is seen here: a machine with no
    // sound device (no speakers, a remote desktop, a sound server that is down) plays in silence,
    // and so does one whose sound system cannot start at all. The start goes on either way.
    for (;;) {
        try {
            if (!start.Advance())
                break;
        } catch (const Tech::FMOD::SystemNotInitializedException& e) {
            Tech::General::Log::Warning(std::string("#FMOD# [FMOD] Wrenfold plays without sound: ") +
                                        e.what());
            break;
        }
        auto& wait = start.Yielded();
        if (wait.GetKind() != Tech::Flow::Wait::Kind::Transient) {
            co_yield std::move(wait);
            continue;
        }
        // A failure of what it waits for is the sound system's own and is logged as it
        // happens; it is not passed up to the start, as a wait on it would.
        Engine::Ref<Tech::Flow::Transient> awaited = wait.GetTransient();
        while (!awaited->IsDeleted())
            co_yield nullptr;
    }
}

/// Every area of the world gets its animal characters, its crowd and the objects its data
/// places; the crowd's classmates are the signed-in account's.
void RegisterWorldResidents() {
    Client::Physicals::NPCManager::Register();
    Client::Physicals::StudentManager::Register();
    Client::InteractiveWorld::NewInteractiveObjects::Register();
    Client::Physicals::StudentManager::ClassmatesSource() = [] {
        auto* world = Tech::Fernwick::Fernwick::WorldService();
        if (!world || !world->ClassMates)
            return std::vector<Client::CharacterCustomization::AccountAvatar>{};
        return world->ClassMates->ClassmatesData();
    };
}

/// Cutscene shots take the world camera's brain over from its stack while they play.
void LendTheWorldCameraToCutscenes() {
    using Client::Physicals::GameCamera;
    Client::Timeline::OrvaneCamrigTimelineMixer::SetWorldCamera(
        {[]() -> Engine::CameraBrain* {
             auto* stack = GameCamera::CameraStack();
             return stack ? stack->Brain() : nullptr;
         },
         []() -> Engine::VirtualCamera* {
             auto* stack = GameCamera::CameraStack();
             return stack ? stack->Peek() : nullptr;
         },
         [](bool suspended) {
             if (auto* stack = GameCamera::CameraStack())
                 suspended ? stack->Suspend() : stack->Resume();
         }});
}

void RegisterStartupSteps() {
    RegisterWorldResidents();
    StartupHooks::Register(StartupHooks::QuitActivity, &QuitRunningActivity);
    StartupHooks::Register(StartupHooks::OutfitData, &ReadOutfitData);
    StartupHooks::Register(StartupHooks::Registries, &ReadAreaData);
    StartupHooks::Register(StartupHooks::CurriculumAssetMap, &LoadCurriculumAssetMap);
    StartupHooks::Register(StartupHooks::AudioController, &StartSound);
    // Each entry into the world gets a new area manager, story and dialogue manager; the
    // account's story states are restored into them and the current threads start.
    StartupHooks::RegisterAction(StartupHooks::GameWorldServices, [] {
        Client::Physicals::RegisterActorComponents();
        Client::Physicals::RegisterProps();
        Client::Areas::AreaManager::Deinitialise();
        Client::Areas::AreaManager::Initialize();
        Client::Stories::StoryThreads::Initialize();
        Client::Dialogue::DialogueManager::Initialize();
        // The word objects follow the areas entered; the day's letter hunt starts afresh for
        // this account and follows the new area manager.
        Client::InteractiveWorld::InteractiveWorldController::Install();
        Client::CharacterCustomization::FittingScreen::Install();
        Client::TreasureHunt::TreasureHuntController::Initialize();
        if (auto* world = Tech::Fernwick::Fernwick::WorldService(); world && world->StoryThreads)
            Client::Stories::StoryThreadSync::Initialize(*world->StoryThreads);
        if (auto* world = Tech::Fernwick::Fernwick::WorldService(); world && world->OwnedOutfits)
            Client::Physicals::PlayerOutfitsOwn::Initialize(*world->OwnedOutfits);
    });
    StartupHooks::RegisterAction(StartupHooks::HideArea, [] {
        if (auto* manager = Client::Areas::AreaManager::Instance())
            if (auto* area = manager->Current())
                area->Hide();
    });
}

/// The world's camera and the interface's camera, which the game canvas is built around.
void MakeCameras() {
    constexpr uint32_t UiLayerBit = 1u << 5;
    auto canvasObject = Engine::SceneObject::Create("CanvasCamera");
    auto& canvasCamera = canvasObject->AddComponent<Engine::Camera>();
    canvasCamera.SetOrthographic(true);
    canvasCamera.SetDepth(1);
    canvasCamera.SetClearFlags(Engine::CameraClearFlags::Depth);
    canvasCamera.SetCullingMask(UiLayerBit);

    auto object = Engine::SceneObject::Create("MainCamera");
    object->SetTag("MainCamera");
    object->GetTransform().SetPosition({0, 0, -10});
    auto& camera = object->AddComponent<Engine::Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(3.92f); // 784 canvas units tall at 100 to the metre
    camera.SetClearFlags(Engine::CameraClearFlags::Skybox);
    camera.SetCullingMask(~UiLayerBit);
}

} // namespace

namespace {

/// The app's picture in the desktop's task bar and window switcher. A missing or damaged
/// picture costs only the icon.
void ShowWindowIcon(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        auto image = Engine::ImageCodec::Decode(bytes);
        Engine::Application::GetWindow().SetIcon({image->Width, image->Height, image->Pixels});
    } catch (const std::exception& e) {
        Engine::Diagnostics::Report(Engine::Severity::Warning, "Window",
                                    "No window icon: " + file.string() + ": " + e.what());
    }
}

} // namespace

void Boot(Edition edition) {
    Tech::Vexel::CultureInfoCrashPreventer::PreventCultureCrashes();
    fs::path assets = FindAssetFolder();
    if (!fs::is_directory(assets))
        throw Engine::Error("The asset folder " + assets.string() + " is missing; build the content first");
    Engine::AssetStore::Mount(assets);
    // The speech model ships beside the content and is unpacked into the child's data folder.
    Tech::Speech::SphinxRecognizer::PackagedAssetsFolder = assets.string();
    Tech::Speech::SphinxRecognizer::WritableDataFolder = (Engine::Storage::DataFolder() / "Speech").string();
    // Layers are looked up by name from the first frame on.
    Client::LayersUtility::DefineNames();
    Engine::RenderAssets::Register();
    Engine::Text::FontAssets::Register();
    Engine::Sound::SoundAssets::Register();
    Client::FMOD::RegisterSoundComponents();
    Engine::UI::RegisterComponents();
    Engine::Video::RegisterComponents();
    Orvane::VexelUI::ScrollRectImproved::RegisterKind();
    Client::UiExtensions::RegisterWidgetComponents();
    Client::Physicals::Effect::ServeAnimationEvents();
    // An area scene's lightmaps go behind those of the area shown when it starts.
    Engine::LightmapContainer::AreaInPlay = [] {
        Engine::LightmapContainer::AreaLightmaps state;
        if (auto* manager = Client::Areas::AreaManager::Instance()) {
            state.managerExists = true;
            if (auto* area = manager->Current())
                state.currentIndex = area->LightMapIndex;
        }
        return state;
    };
    Engine::Physics::RegisterComponentKinds();
    Engine::Physics::AttachToFrameLoop();
    Engine::NavMesh::RegisterComponentKinds();
    Engine::NavMesh::AttachToFrameLoop();
    Engine::Animation::RegisterComponentKinds();
    Engine::Timeline::RegisterComponentKinds();
    Client::Timeline::RegisterTrackKinds();
    LendTheWorldCameraToCutscenes();
    DebugMenuController::Register();
    // Dialogue lines greet the child by the avatar's name; before there is one, as a friend.
    Client::Dialogue::DialogueNode::SetPlayerNameSource([] {
        auto* world = Tech::Fernwick::Fernwick::WorldService();
        std::string name = world && world->Avatar ? world->Avatar->StudentData().Name : "";
        return name.empty() ? std::string("friend") : name;
    });
    Engine::RegisterParticleKinds();
    Engine::RegisterCameraKinds();
    Engine::CameraBrain::AttachToFrameLoop();
    Engine::RegisterConstraintKinds();

    Client::Branding::RegisterBrandingComponents();
    RegisterStartupSteps();

    auto boot = Engine::SceneManager::CreateScene("Bootstrap");
    Engine::SceneManager::SetActiveScene(*boot);
    if (!Tech::Vexel::VexelMessagesProxy::Instance())
        Tech::Vexel::VexelMessagesProxy::Initialise();
    Tech::Vexel::ScreenManager::Initialize();
    Client::Activities::SetUpActivities(edition == Edition::Classroom);
    Client::Entities::ActivityLauncher::ActivityLauncherManager::Install();

    if (Engine::Application::Renderer() == nullptr && !Engine::Application::GetWindow().IsNull())
        Engine::FrameDrawer::Install();
    ShowWindowIcon(assets / "Assets/InternalAssets/Common/UIKit/AppIcon.png");
    Engine::UI::CanvasSystem::Install();
    MakeCameras();

    if (!BaseGame::BuildInfoResource)
        BaseGame::BuildInfoResource = EditionManifest(edition).Write();
    // The entry component: it starts with the first frame and runs the whole start-up.
    auto entry = Engine::SceneObject::Create("BaseGame");
    entry->AddComponent<BaseGame>();
}

BuildManifest EditionManifest(Edition edition) {
    BuildManifest manifest;
    manifest.Product =
        edition == Edition::Home ? Client::Product::WrenfoldWorld : Client::Product::WrenfoldTeacherPlatform;
    manifest.Platform = Client::BuildPlatform::Linux;
    manifest.Configuration = Client::BuildConfiguration::Release;
    manifest.Server = Client::Server::Live;
    manifest.Branch = "main";
    manifest.VersionNumber = WRENFOLD_VERSION;
    manifest.BuildNumber = WRENFOLD_VERSION;
    manifest.SetBuildName(std::string(edition == Edition::Home ? "wrenfold-" : "wrenfold-classroom-") +
                          WRENFOLD_VERSION);
    return manifest;
}

int Main(Edition edition, int argc, char** argv) {
    Engine::ApplicationOptions options;
    options.Window.Title = edition == Edition::Home ? "Wrenfold" : "Wrenfold Classroom";
    Engine::CommandLine::SetArguments(argc, argv);
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--fullscreen")
            options.Window.FullScreen = true;
    }
    return Engine::Application::RunMain(options, [edition] { Boot(edition); });
}

} // namespace Client::App
