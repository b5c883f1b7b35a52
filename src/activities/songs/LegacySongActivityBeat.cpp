/*
 * Plays a scripted song by building one show and handing the run's events to it. Loading picks the
 * show from the chunk's song, running instantiates and plays it, and cleanup lets it finish before
 * the beat's own cleanup. A show may be absent or already deleted at any of these later points, so
 * they reach it through one checked accessor.
 */
#include "activities/songs/LegacySongActivityBeat.h"

#include "activities/songs/SongsActivity.h"
#include "activities/songs/legacy/HelloShow.h"
#include "activities/songs/legacy/SongsDocument.h"
#include "activities/songs/legacy/SongsSequence.h"
#include "activities/songs/legacy/SongsShow.h"

#include "audio/FMODEvent.h"

#include "framework/flow/Future.h"
#include "framework/general/Log.h"

#include "engine/animation/Animator.h"
#include "engine/core/Errors.h"

namespace Client::Activities::Songs {

LegacySongActivityBeat::LegacySongActivityBeat(SongsActivity& activity) : SongActivityBeat(activity) {}

LegacySongActivityBeat::~LegacySongActivityBeat() = default;

std::map<std::string, LegacySongActivityBeat::ShowCreator> LegacySongActivityBeat::Factory() {
    // One creator for every map handed out.
    static const ShowCreator hello = [](SongsActivity& activity,
                                        const Legacy::LegacySongSerializableChunk& chunk) {
        return Engine::Ref<Legacy::SongsShow>(Engine::New<Legacy::HelloShow>(activity, chunk));
    };
    return {{"HelloShow", hello}};
}

// Null before loading, after a load that found no show, and once the show is deleted, even though
// the reference in Show is still held then.
Legacy::SongsShow* LegacySongActivityBeat::LiveShow() const {
    return Show && !Show->IsDeleted() ? Show.Get() : nullptr;
}

Tech::Flow::Routine LegacySongActivityBeat::LoadAllContent() {
    auto* activity = TypedActivity.Get();
    if (!activity)
        co_return;
    const auto& data = activity->ActivityData;
    if (!data || !data->SongID())
        throw Engine::InvalidOperationError("_activityData.SongID != null");
    const auto* chunk = Legacy::Data::GetSongData(*data->SongID());
    if (!chunk)
        throw Engine::InvalidOperationError("SongsData for ActivityData =" + data->SongID()->ToString() +
                                            " does not exist!");
    auto documents = Legacy::SongsDocuments::LoadAsync(*activity);
    co_yield documents;
    if (!documents->Available() || !documents->Value())
        throw Engine::InvalidOperationError("Songs: the show documents could not be read");
    // A document wins over a built-in show of the same song. Without one, the song "Hello" is
    // looked up as "HelloShow".
    if (Legacy::SongsDocuments::Contains(chunk->Song)) {
        Show = Engine::New<Legacy::SongsSequence>(*activity, *chunk);
    } else {
        auto shows = Factory();
        auto creator = shows.find(chunk->Song + "Show");
        if (creator == shows.end()) {
            // Nothing to sing, and the run goes on to its end with the reason logged.
            Tech::General::Log::Error("Songs: the song " + chunk->Song + " has no show to be sung by");
            // Show stays empty here, so RunSongBeat returns at once and CleanupSong has no show to
            // clean up.
            co_return;
        }
        Show = creator->second(*activity, *chunk);
    }
    co_yield Show->LoadContent();
}

Tech::Flow::Routine LegacySongActivityBeat::RunSongBeat() {
    auto* show = LiveShow();
    if (!show)
        co_return;
    show->Instantiate();
    // A pause that came before the show started had nothing to stop, so the start itself is held
    // back, checked again each frame.
    while (IsSuspended)
        co_yield nullptr;
    co_yield show->Run();
}

void LegacySongActivityBeat::Suspend() {
    // The base call comes first and sets IsSuspended even when there is no live show; RunSongBeat
    // depends on that flag.
    SongActivityBeat::Suspend();
    auto* show = LiveShow();
    if (!show)
        return;
    if (auto* music = show->MusicEvent())
        music->Pause(true);
    // The animator is held weakly and may be gone, in which case the music alone is paused.
    if (auto animator = show->Animator.Lock())
        animator->SetEnabled(false);
}

void LegacySongActivityBeat::Resume() {
    SongActivityBeat::Resume();
    auto* show = LiveShow();
    if (!show)
        return;
    if (auto* music = show->MusicEvent())
        music->Pause(false);
    if (auto animator = show->Animator.Lock())
        animator->SetEnabled(true);
}

Tech::Flow::Routine LegacySongActivityBeat::CleanupSong() {
    if (auto* show = LiveShow())
        co_yield show->CleanupShow();
    SongActivityBeat::Cleanup();
}

} // namespace Client::Activities::Songs
