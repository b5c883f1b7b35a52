/*
 * Plays a song whose staging is a baked scene. LoadAllContent loads the scene and finds its
 * director, PostLoad builds the player from them, and RunSongBeat hands control to that player;
 * they must run in this order. A scene that fails to load leaves the player empty, and the later
 * steps then pass over it. The scene is unloaded by cleanup or by the beat's deletion, whichever
 * comes first.
 */
#include "activities/songs/SongActivityBeat.h"

#include "activities/songs/SongsActivity.h"
#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongPlayer.h"

#include "world/areas/AreaManager.h"

#include "framework/assets/Asset.h"
#include "framework/assets/AssetNames.h"
#include "framework/general/Log.h"

#include "engine/core/Format.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Activities::Songs {

SongActivityBeat::SongActivityBeat(SongsActivity& activity) : TypedActivityBeat(activity) {}

// Both sets of song data are copied into the beat, so the caller's need not outlive the
// constructor.
NewSongActivityBeat::NewSongActivityBeat(SongsActivity& activity,
                                         const AllSongVariantData& allSongVariantData,
                                         const SongVariantData& variantData)
    : SongActivityBeat(activity), _allSongVariantData(allSongVariantData), _songVariantData(variantData) {
    Deleted.Add([](Tech::Flow::Transient& self) {
        // Quit at any frame, the song's scene goes with the run.
        static_cast<NewSongActivityBeat&>(self).UnloadScene();
    });
}

NewSongActivityBeat::~NewSongActivityBeat() = default;

std::string NewSongActivityBeat::SceneName() const {
    // The song's enum name fills {0} and the variant {1}; lowering comes last so that the fixed
    // part of the path is lowered too.
    return Tech::General::AsciiLower(Engine::Format(
        UnformattedBakedScenePath, Engine::EnumName(_songVariantData.Song), _songVariantData.Variant));
}

Tech::Flow::Routine NewSongActivityBeat::LoadAllContent() {
    auto* activity = TypedActivity.Get();
    if (!activity)
        co_return;
    _selectionUIMaster = Engine::New<Legacy::SelectionUI>(*activity);
    SongPlayer::SetSelectionItems(*_selectionUIMaster, _songVariantData,
                                  _allSongVariantData.FMODParameterInfo);
    auto scene = Tech::Vexel::Assets::Asset::LoadSceneAsync(Tech::Vexel::Assets::AssetKey(SceneName()));
    // Kept so that CleanupSong can wait for a load that is still under way.
    _sceneLoader = scene;
    co_yield scene;
    if (!scene->Available()) {
        // The load has logged why; the song cannot be sung, and the run goes on to its end.
        Tech::General::Log::Error("Songs: the scene " + SceneName() + " could not be loaded");
        // Makes PostLoad return before it builds a player, which would need the scene.
        _failed = true;
        co_return;
    }
    _ourScene = scene->Value();
    // The scene brings a room for the classroom, which has no music room; in the music room
    // the room's own stage serves.
    if (auto* backdrop = _ourScene->FindRoot(BackdropName))
        backdrop->SetActive(!Areas::AreaManager::CurrentAreaIs(Areas::AreaNames::MusicRoom));
    // The director sits on a named child of the root. If either is missing, the weak reference
    // stays empty and the player is given a null director.
    auto* root = _ourScene->FindRoot(SongActivitySceneManager::RootGOName);
    auto* director = root ? root->GetTransform().Find(SongActivitySceneManager::SongDirectorName) : nullptr;
    if (director)
        _director = Engine::Weak<Engine::PlayableDirector>(
            director->Owner().GetComponent<Engine::PlayableDirector>());
}

Tech::Flow::Routine NewSongActivityBeat::PostLoad() {
    auto* activity = TypedActivity.Get();
    if (!activity || _failed)
        co_return;
    _songPlayer = Engine::New<SongPlayer>(*_selectionUIMaster, _allSongVariantData.FMODParameterInfo,
                                          _director.Get(), _ourScene.Get(), _songVariantData, *activity,
                                          false, activity->ActivityCamera.Get());
    // Subscribed before the wait below, so that a picker shown during loading is passed on as
    // well.
    _songPlayer->SelectionShown.Add(this, [this] { PickerShown.Raise(); });
    co_yield _songPlayer->Loading;
}

Tech::Flow::Routine NewSongActivityBeat::RunSongBeat() {
    // Holds the start while the run is paused, since the player's own Suspend may have come before
    // it had anything to play.
    while (IsSuspended)
        co_yield nullptr;
    if (_songPlayer)
        co_yield _songPlayer->RunSongBeat();
}

void NewSongActivityBeat::Suspend() {
    SongActivityBeat::Suspend();
    if (_songPlayer)
        _songPlayer->Suspend();
}

void NewSongActivityBeat::Resume() {
    SongActivityBeat::Resume();
    if (_songPlayer)
        _songPlayer->Resume();
}

void NewSongActivityBeat::Step() {
    if (_songPlayer)
        _songPlayer->Step();
}

Tech::Flow::Routine NewSongActivityBeat::CleanupSong() {
    if (_sceneLoader)
        co_yield _sceneLoader;
    if (_songPlayer)
        _songPlayer->Cleanup();
    UnloadScene();
}

void NewSongActivityBeat::UnloadScene() {
    // The player goes before the scene whose objects it was given. Its Cleanup can run more than
    // once, from CleanupSong, from here and again on deletion, so it has to bear repeated calls.
    if (_songPlayer)
        _songPlayer->Cleanup();
    if (_ourScene && _ourScene->IsLoaded())
        Engine::SceneManager::UnloadSceneAsync(*_ourScene);
    // Emptying the reference makes a second call skip the unload, as happens when the beat is
    // deleted after CleanupSong.
    _ourScene = {};
}

} // namespace Client::Activities::Songs
