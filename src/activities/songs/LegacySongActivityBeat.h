#pragma once

#include "activities/songs/SongActivityBeat.h"
#include "activities/songs/legacy/SongsData.h"

#include <functional>
#include <map>
#include <string>

namespace Client::Activities::Songs {

namespace Legacy {
class SongsShow;
}

/// A scripted song show: the show of the chunk's document, or the built-in show of its song.
/// Everything the child sees and hears belongs to the show; the beat builds it and passes
/// the run's pauses and end on to it.
class LegacySongActivityBeat : public SongActivityBeat {
public:
    using ShowCreator = std::function<Engine::Ref<Legacy::SongsShow>(
        SongsActivity&, const Legacy::LegacySongSerializableChunk&)>;

    explicit LegacySongActivityBeat(SongsActivity& activity);
    ~LegacySongActivityBeat() override;

    Engine::Ref<Legacy::SongsShow> Show;

    Tech::Flow::Routine LoadAllContent() override;
    Tech::Flow::Routine RunSongBeat() override;
    Tech::Flow::Routine CleanupSong() override;
    void Suspend() override;
    void Resume() override;

    /// The built-in shows by class name; a song without a document is played by the show
    /// named after it followed by "Show".
    static std::map<std::string, ShowCreator> Factory();

private:
    Legacy::SongsShow* LiveShow() const;
};

} // namespace Client::Activities::Songs
