#pragma once

#include "activities/ActivityBeat.h"
#include "activities/songs/new/SongVariantData.h"

#include "framework/flow/Flow.h"

#include "engine/core/Event.h"

#include <string>
#include <string_view>

namespace Engine {
class PlayableDirector;
class Scene;
} // namespace Engine

namespace Client::Activities::Songs {

class SongsActivity;
class SongPlayer;
namespace Legacy {
class SelectionUI;
}

/// The part of a songs run that loads and plays the chosen song.
class SongActivityBeat : public TypedActivityBeat<SongsActivity> {
public:
    explicit SongActivityBeat(SongsActivity& activity);

    bool IsSuspended = false;

    virtual Tech::Flow::Routine LoadAllContent() = 0;
    virtual Tech::Flow::Routine RunSongBeat() = 0;
    virtual Tech::Flow::Routine PostLoad() { co_return; }
    virtual Tech::Flow::Routine CleanupSong() { co_return; }
    virtual void Suspend() { IsSuspended = true; }
    virtual void Resume() { IsSuspended = false; }
    virtual void Step() {}
};

/// A baked-scene song: loads the variant's scene and plays it with a song player.
class NewSongActivityBeat : public SongActivityBeat {
public:
    static constexpr std::string_view UnformattedBakedScenePath =
        "Assets/InternalAssets/Activities/SongsNew/{0}/BakedVariants/{1}.scene";
    /// The scene's own room, shown where there is no music room.
    static constexpr std::string_view BackdropName = "Backdrop";

    NewSongActivityBeat(SongsActivity& activity, const AllSongVariantData& allSongVariantData,
                        const SongVariantData& variantData);
    ~NewSongActivityBeat() override;

    /// Raised when the song's picture picker shows up.
    Engine::Event<> PickerShown;

    /// The scene's address, in the lower case the asset layer reads it in.
    std::string SceneName() const;
    SongPlayer* Player() const { return _songPlayer.Get(); }

    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine PostLoad() override;
    Tech::Flow::Routine RunSongBeat() override;
    Tech::Flow::Routine CleanupSong() override;
    void Suspend() override;
    void Resume() override;
    void Step() override;

private:
    void UnloadScene();

    bool _failed = false;
    AllSongVariantData _allSongVariantData;
    SongVariantData _songVariantData;
    Engine::Ref<Legacy::SelectionUI> _selectionUIMaster;
    Engine::Ref<SongPlayer> _songPlayer;
    Engine::Ref<Tech::Flow::Transient> _sceneLoader;
    Engine::Ref<Engine::Scene> _ourScene;
    Engine::Weak<Engine::PlayableDirector> _director;
};

} // namespace Client::Activities::Songs
