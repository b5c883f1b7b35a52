/*
 * Previews one song variant in its baked scene. Open starts Load as a coroutine; Load picks a
 * variant from the songs sheet, loads a scope for the selection UI, then the scene, and hands both
 * to a SongPlayer with a camera. Each piece is kept in a member once it exists, because the
 * Deleted hook set by Open tears down whatever has been made by then. A step that cannot go on
 * throws, so _isLoaded is set only after the player has loaded.
 */
#include "activities/songs/SongsEditorController.h"

#include "activities/songs/SongActivityBeat.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongPlayer.h"

#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/RuntimeScope.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/platform/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Activities::Songs {

namespace {
constexpr std::string_view BuildInfoAddress = "internals/buildinfo";
} // namespace

// Must run before PostLoad, which dereferences the master made here.
void EditorSongScope::CreatePhysicals() { SelectionUIMaster = Engine::New<Legacy::SelectionUI>(*this); }

void EditorSongScope::PostLoad() {
    SongPlayer::SetSelectionItems(*SelectionUIMaster, Data, AllSongVariantData.FMODParameterInfo);
}

SongsEditorController::~SongsEditorController() = default;

// The caller gets the tool without waiting for Load, so its scene, director and player can still
// be unset.
Engine::Ref<SongsEditorController> SongsEditorController::Open() {
    auto tool = Engine::New<SongsEditorController>();
    tool->NewCoroutine(&SongsEditorController::Load, tool.Get());
    // The preview ends with its song, and takes the song's scene and its objects with it.
    tool->Deleted.Add([](Tech::Flow::Transient& gone) {
        // Deletion may come at any point of Load, hence the check on each piece. The player is
        // cleaned up first, while its scope and scene still exist; the scene is unloaded last.
        auto& self = static_cast<SongsEditorController&>(gone);
        if (self._songPlayer)
            self._songPlayer->Cleanup();
        if (self._scope && !self._scope->IsDeleted())
            self._scope->Delete();
        if (self._scene && self._scene->IsLoaded())
            Engine::SceneManager::UnloadSceneAsync(*self._scene);
    });
    return tool;
}

// Reads the manifest from the build info asset when there is one, otherwise makes a development
// manifest from preferences. With none stored, that gives product 0, configuration 1 and server 1.
// The result is both kept in the member and returned.
Client::BuildManifest SongsEditorController::LoadBuildInfo() {
    Client::BuildManifest manifest;
    if (Engine::AssetStore::Exists(BuildInfoAddress)) {
        auto info = Tech::Vexel::Assets::Asset::LoadSynchronous<Engine::TextAsset>(
            Tech::Vexel::Assets::AssetKey(std::string(BuildInfoAddress)), nullptr);
        manifest = Client::BuildManifest(info->Text());
    } else {
        manifest.DevBuild = true;
        manifest.Product = Client::Product(Engine::Preferences::GetInt("DefaultProduct", 0));
        manifest.Configuration =
            Client::BuildConfiguration(Engine::Preferences::GetInt("DefaultConfiguration", 1));
        manifest.Server = Client::Server(Engine::Preferences::GetInt("editor_server", 1));
    }
    Tech::General::Log::Info("#Songs#[SongsEditor] " + manifest.ToString());
    BuildManifest = manifest;
    return manifest;
}

// Picks the variant whose chunk is stored in the preferences, or the sheet's first one when none
// is stored. The result refers into all, so the caller must keep all alive while using it.
const SongVariantData&
SongsEditorController::ChooseVariant(const Client::Activities::Songs::AllSongVariantData& all) {
    if (all.AllSongVariants.empty())
        throw Engine::InvalidOperationError("The songs sheet holds no variant to preview");
    const std::string stored = Engine::Preferences::GetString(PreviewChunkPrefKey, "");
    if (stored.empty())
        return all.AllSongVariants.front();
    // A stored value that does not parse, or matches no variant, throws rather than falling back
    // to the first variant.
    const auto guid = Engine::Guid::Parse(stored);
    if (!guid)
        throw Engine::InvalidOperationError("The preview's chunk \"" + stored + "\" is no GUID");
    for (const auto& variant : all.AllSongVariants)
        if (variant.ChunkGuid == *guid)
            return variant;
    throw Engine::InvalidOperationError("No song variant has the preview's chunk " + stored);
}

Tech::Flow::Routine SongsEditorController::Load() {
    LoadBuildInfo();
    // The sheet is loaded on the world's runtime scope, since the preview's own scope is built
    // from the sheet's data and does not exist yet.
    auto* owner = Tech::Vexel::RuntimeScope::Get();
    if (!owner)
        throw Engine::InvalidOperationError("The song preview needs a running world to load into");
    auto loading = SongVariantData::LoadDataAsync(*owner);
    co_yield loading;
    if (!loading->Available())
        throw Engine::InvalidOperationError("The songs sheet could not be read");
    // A copy held in the coroutine's frame, because it is still read when the player is made,
    // several waits later.
    const auto all = loading->Value();
    _data = ChooseVariant(all);
    // Changes only the name; the scene address still comes from the chosen row's song and variant
    // values.
    if (!_variantName.empty())
        _data->Name = _variantName;
    // Only a song baked into a scene can be previewed so; the others are sung as shows.
    const std::string address = Tech::General::AsciiLower(Engine::Format(
        NewSongActivityBeat::UnformattedBakedScenePath, Engine::EnumName(_data->Song), _data->Variant));
    if (!Engine::AssetStore::Exists(address))
        throw Engine::InvalidOperationError("The song variant " + _data->Name + " has no baked scene (" +
                                            address + ") to preview");
    _scope = Engine::New<EditorSongScope>(*_data, all);
    co_yield _scope->Loading;

    // The song's own scene, its director stopped and its animators left to the song's tracks.
    auto scene = Tech::Vexel::Assets::Asset::LoadSceneAsync(Tech::Vexel::Assets::AssetKey(address));
    co_yield scene;
    if (!scene->Available())
        throw Engine::InvalidOperationError("The song scene " + address + " could not be loaded");
    // Stored before the director is looked up, so that the Deleted hook can still unload the scene
    // if the lookup throws.
    _scene = scene->Value();
    // A missing root, child or component each leaves the director null, so one check covers all
    // three.
    auto* root = _scene->FindRoot(SongActivitySceneManager::RootGOName);
    auto* found = root ? root->GetTransform().Find(SongActivitySceneManager::SongDirectorName) : nullptr;
    auto* director = found ? found->Owner().GetComponent<Engine::PlayableDirector>() : nullptr;
    if (!director)
        throw Engine::InvalidOperationError("The song scene " + address + " has no song director");
    director->Stop();
    SongActivitySceneManager::StripRuntimeAnimatorControllersFromBoundAnimators(*director);
    _director = Engine::Weak<Engine::PlayableDirector>(director);
    // In the music room the room's stage serves, its curtains open; elsewhere the scene's own room.
    const bool inMusicRoom = Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::MusicRoom);
    if (auto* backdrop = _scene->FindRoot(NewSongActivityBeat::BackdropName))
        backdrop->SetActive(!inMusicRoom);
    if (inMusicRoom)
        if (auto* room = dynamic_cast<Areas::MusicRoom*>(Areas::AreaManager::Instance()->Current()))
            room->SetStaticCurtainVisible(false);

    // The song is seen through a camera of the preview's own, which the song's shots move.
    if (auto* render = Tech::Vexel::GameCanvas::MainCamera())
        _camera = Engine::New<Cinecameras::Cinecamera>(*_scope, "Song Preview Camera", *render,
                                                       Enums::LerpMode::Snap);
    // Made last because it takes the scope, scene, director and camera set up above; without a
    // main camera, no preview camera has been made.
    _songPlayer = Engine::New<SongPlayer>(*_scope->SelectionUIMaster, all.FMODParameterInfo, director,
                                          _scene.Get(), *_data, *_scope, true, _camera.Get());
    co_yield _songPlayer->Loading;
    _isLoaded = true;
    Tech::General::Log::Info("#Songs#[SongsEditor] Previewing " + _data->Name);
}

} // namespace Client::Activities::Songs
