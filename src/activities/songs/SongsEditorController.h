#pragma once

#include "activities/songs/legacy/SelectionUI.h"
#include "activities/songs/new/SongPlayer.h"
#include "activities/songs/new/SongVariantData.h"

#include "services/BuildManifest.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"

#include <optional>
#include <string>
#include <string_view>

#include "world/cameras/Cinecamera.h"

#include "engine/scene/Scene.h"

namespace Engine {
class PlayableDirector;
} // namespace Engine

namespace Client::Activities::Songs {

/// What a previewed song needs of its own: the variant, every variant with the parameters' options,
/// and the picture board the song shows, filled with the variant's pictures once loaded.
class EditorSongScope : public Tech::Vexel::Scope {
public:
    EditorSongScope(SongVariantData data, AllSongVariantData all)
        : Data(std::move(data)), AllSongVariantData(std::move(all)) {}

    SongVariantData Data;
    Client::Activities::Songs::AllSongVariantData AllSongVariantData;
    Engine::Ref<Legacy::SelectionUI> SelectionUIMaster;

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    bool ShouldShowLoadingIcon() const override { return false; }
};

/// Plays one baked song scene on its own, for the song's author, without the songs game around
/// it: the variant to preview is the one whose chunk the preference `PreviewChunkPrefKey` names,
/// else the songs sheet's first; its scene is loaded, its director stopped and stripped of the
/// controllers of the animators it drives, the music room's curtains are opened when the child
/// stands there, and a song player sings it from the start.
class SongsEditorController : public Tech::Flow::Transient {
public:
    static constexpr std::string_view PreviewChunkPrefKey = "SongTool/PreviewChunk";
    /// The manifest the last preview read.
    static inline std::optional<Client::BuildManifest> BuildManifest;

    SongsEditorController() : Transient("SongsEditorController") {}
    ~SongsEditorController() override;

    /// Starts a preview; it loads from the next step on.
    static Engine::Ref<SongsEditorController> Open();
    /// The manifest of this build: the one baked into the assets ("Internals/buildinfo"), else a
    /// development build of the stored default product, configuration and server.
    static Client::BuildManifest LoadBuildInfo();
    /// The variant a preview plays: the chunk the preference names, else the first; an error when
    /// the preference holds no chunk's identity.
    static const SongVariantData& ChooseVariant(const Client::Activities::Songs::AllSongVariantData& all);

    void SetVariantName(std::string name) { _variantName = std::move(name); }
    Tech::Flow::Routine Load();

    bool IsLoaded() const noexcept { return _isLoaded; }
    SongPlayer* Player() const { return _songPlayer.Get(); }
    const std::optional<SongVariantData>& Variant() const noexcept { return _data; }

private:
    bool _isLoaded = false;
    Engine::Ref<EditorSongScope> _scope;
    Engine::Ref<SongPlayer> _songPlayer;
    Engine::Ref<Cinecameras::Cinecamera> _camera;
    Engine::Weak<Engine::PlayableDirector> _director;
    Engine::Ref<Engine::Scene> _scene;
    std::optional<SongVariantData> _data;
    std::string _variantName;
};

} // namespace Client::Activities::Songs
