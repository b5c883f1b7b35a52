#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/CustomAreaDetail.h"
#include "activities/MediaActivityData.h"
#include "activities/common/ActivityMainLoopCustomArea.h"

#include <boost/describe/enum.hpp>

#include <optional>

namespace Client::Activities::Songs {

class SongActivityBeat;
class SongSelection;

/// The one place songs are sung: the music room.
struct SongsActivityAreaCollection {
    class AreaDetail : public CustomAreaDetail {};
    static CustomAreaCollection Create();
};

class SongsActivityVariantExecutor : public ActivityVariationExecutor {
public:
    CustomAreaCollection GetAreaCollection() const override;
};

/// A sing-along in the music room: the song the data names, or the one the child picks with
/// its variation; it is sung by a beat of its kind, and the run ends on the room's closing
/// view. It asks the learning model for nothing and reports no result.
class SongsActivity : public Common::ActivityMainLoopCustomArea<DummyAssetLoader, SongActivityData> {
    using Base = Common::ActivityMainLoopCustomArea<DummyAssetLoader, SongActivityData>;

public:
    enum class Phase { Loading, Picking, LoadingSong, Singing, Finished };
    BOOST_DESCRIBE_NESTED_ENUM(Phase, Loading, Picking, LoadingSong, Singing, Finished)

    explicit SongsActivity(const ActivityBlueprint& blueprint);
    ~SongsActivity() override;

    Engine::Ref<SongActivityBeat> ActivityBeat;

    Phase CurrentPhase() const noexcept { return _phase; }
    SongSelection* Picker() const;
    bool UsesLegacySong() const noexcept { return _useLegacySongs; }
    const SongsActivityAreaCollection::AreaDetail* AreaDetail() const;

    Engine::Ref<EditorWorldData::RuntimeObjectCamera> GetStartCameraData() const override;
    bool DisplayGMSequenceOnExit() const override { return false; }
    void Suspend() override;
    void Resume() override;
    void Step() override;
    Tech::Flow::Routine Cleanup() override;

protected:
    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunActivityInternal() override;

private:
    Tech::Flow::Routine UserSongSelection();
    Tech::Flow::Routine LoadSelectedSong();
    void RestoreAvatar();
    void RestoreMusic();

    bool _useLegacySongs = false;
    std::optional<bool> _musicMutedRestore;
    std::optional<bool> _playerActive;
    Engine::Ref<SongSelection> _songSelection;
    Phase _phase = Phase::Loading;
};

} // namespace Client::Activities::Songs
