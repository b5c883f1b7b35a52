/*
 * Takes a sing-along from its activity data through an optional song choice, loading and singing
 * to a closing camera view. LoadAllContent makes the picker only when the data names no song;
 * RunActivityInternal then waits for the choice, has LoadSelectedSong build the matching beat, and
 * runs it. The song ID in ActivityData carries the choice between those steps, and an empty
 * ActivityBeat means there is nothing to sing. The music and avatar restores are reached from both
 * Cleanup and the Deleted hook, so they must stand being called twice.
 */
#include "activities/songs/SongsActivity.h"

#include "activities/songs/LegacySongActivityBeat.h"
#include "activities/songs/SongActivityBeat.h"
#include "activities/songs/SongSelection.h"
#include "activities/songs/legacy/Curtains.h"
#include "activities/songs/legacy/SongsData.h"
#include "activities/songs/new/SongVariantData.h"

#include "AreaTables.h"
#include "activities/ActivitySequence.h"
#include "app/services/Overlay.h"
#include "audio/FMODController.h"
#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"
#include "world/player/Player.h"

#include "framework/flow/Future.h"
#include "framework/general/Log.h"

#include "engine/core/Errors.h"

namespace Client::Activities::Songs {

using MusicRoomData = Areas::Generated::MusicRoomAreaData;

// Both cameras are the room's default one, which GetStartCameraData also falls back to when no
// detail is selected.
CustomAreaCollection SongsActivityAreaCollection::Create() {
    auto detail = Engine::New<AreaDetail>();
    detail->Area = Areas::AreaNames::MusicRoom;
    detail->Player = Engine::New<EditorWorldData::RuntimeObject>();
    detail->ActivityCamera = MusicRoomData::Global::Get().DefaultCamera;
    detail->AreaCamera = MusicRoomData::Global::Get().DefaultCamera;
    detail->FMODVariantParam = 0;
    return {{Areas::AreaNames::MusicRoom, detail}};
}

CustomAreaCollection SongsActivityVariantExecutor::GetAreaCollection() const {
    return SongsActivityAreaCollection::Create();
}

SongsActivity::SongsActivity(const ActivityBlueprint& blueprint) : Base(blueprint) {
    if (!ActivityData)
        throw Engine::InvalidArgumentError("A song is sung from its activity data, and none was given");
    if (auto* fmod = Tech::FMOD::FMODController::Instance()) {
        // Read before the unmute below, or the earlier setting would be lost. Without a controller
        // it stays empty, and RestoreMusic then does nothing.
        _musicMutedRestore = fmod->IsMusicMuted;
        fmod->SetMusicMute(false);
    }
    // Quit at any frame, the run gives back the music, the avatar and the picker.
    Deleted.Add([](Tech::Flow::Transient& run) {
        auto& self = static_cast<SongsActivity&>(run);
        self.RestoreAvatar();
        self.RestoreMusic();
        if (self._songSelection && !self._songSelection->IsDeleted())
            self._songSelection->Delete();
    });
}

SongsActivity::~SongsActivity() = default;

// Gives null both before the picker is made and after it is deleted, since the reference itself is
// kept past deletion.
SongSelection* SongsActivity::Picker() const {
    return _songSelection && !_songSelection->IsDeleted() ? _songSelection.Get() : nullptr;
}

const SongsActivityAreaCollection::AreaDetail* SongsActivity::AreaDetail() const {
    return dynamic_cast<const SongsActivityAreaCollection::AreaDetail*>(SelectedAreaDetail.Get());
}

Engine::Ref<EditorWorldData::RuntimeObjectCamera> SongsActivity::GetStartCameraData() const {
    auto* detail = AreaDetail();
    return detail ? detail->ActivityCamera : MusicRoomData::Global::Get().DefaultCamera;
}

// The beat is checked because none exists until LoadSelectedSong makes one; Resume and Step do the
// same.
void SongsActivity::Suspend() {
    Base::Suspend();
    if (ActivityBeat)
        ActivityBeat->Suspend();
}

void SongsActivity::Resume() {
    Base::Resume();
    if (ActivityBeat)
        ActivityBeat->Resume();
}

void SongsActivity::Step() {
    Base::Step();
    if (ActivityBeat)
        ActivityBeat->Step();
}

Tech::Flow::Routine SongsActivity::LoadAllContent() {
    co_yield Base::LoadAllContent();
    auto store = Legacy::Data::LoadAsync(*this);
    co_yield store;
    if (!store->Available() || !store->Value())
        throw Engine::InvalidOperationError("Songs: the song store could not be read");
    // The picker lists the store's songs, so it is made once the store has been read. It is the
    // run's, as are its card masters and pictures: all of them go with the run. Made after the
    // scope loaded its wrappers, it is loaded here, once.
    if (!ActivityData->SongID()) {
        _songSelection = Engine::New<SongSelection>(static_cast<Tech::Vexel::Scope&>(*this));
        co_yield _songSelection->Load();
    }
}

Tech::Flow::Routine SongsActivity::RunActivityInternal() {
    // Stands among the sequence's common UI blockers through the picker and the loading, and is
    // deleted just before singing starts.
    auto blocker = NewTransient("Songs picker");
    if (auto* sequence = ActivitySequence.Get())
        sequence->CommonUIBlockers.push_back(blocker);
    co_yield Base::RunActivityInternal();
    co_yield UserSongSelection();
    co_yield LoadSelectedSong();
    if (!ActivityBeat) {
        // Nothing to sing (the reason is logged): the run ends rather than wait for ever.
        _phase = Phase::Finished;
        Complete();
        co_return;
    }
    if (_useLegacySongs)
        Legacy::Curtains::ShowRoomCurtains(false);
    // The classroom has no avatar to hide.
    if (auto* player = Run().Child()) {
        _playerActive = player->IsActive();
        player->SetActive(false);
    }
    blocker->Delete();
    _phase = Phase::Singing;
    co_yield ActivityBeat->RunSongBeat();
    const auto& outro = MusicRoomData::Global::Get().OutroCamera;
    if (ActivityCamera)
        ActivityCamera->SetCamera(outro, Enums::LerpMode::Snap);
    // Skipped when the game camera is the activity's own, which has just been set.
    if (auto* game = Physicals::GameCamera::Cinecamera(); game && game != ActivityCamera.Get())
        game->SetCamera(outro, Enums::LerpMode::Snap);
    _phase = Phase::Finished;
    Complete();
}

Tech::Flow::Routine SongsActivity::UserSongSelection() {
    if (!_songSelection)
        co_return;
    _phase = Phase::Picking;
    // The pause button shows from the picker on: a child can leave before choosing a song.
    Overlay::Get().ShowInGame();
    _songSelection->Instantiate();
    // A deleted picker also ends the wait, so one closed from elsewhere does not hold the run
    // here.
    while (!_songSelection->SelectedSongTopic && !_songSelection->IsDeleted())
        co_yield nullptr;
    ActivityData->SetSongID(_songSelection->SelectedSongTopic);
    if (!_songSelection->IsDeleted())
        _songSelection->Delete();
}

// Turns the song ID into a beat: the songs sheet gives the variant, and the variant's song decides
// the kind of beat. An ID absent from the sheet throws, while a legacy song absent from the store
// is only logged, leaving ActivityBeat empty for RunActivityInternal to see.
Tech::Flow::Routine SongsActivity::LoadSelectedSong() {
    _phase = Phase::LoadingSong;
    auto sheet = SongVariantData::LoadDataAsync(*this);
    co_yield sheet;
    if (!sheet->Available())
        throw Engine::InvalidOperationError("Songs: the songs sheet could not be read");
    const auto& all = sheet->Value();
    const auto id = ActivityData->SongID();
    const SongVariantData* variant = nullptr;
    for (const auto& candidate : all.AllSongVariants)
        if (id && candidate.ChunkGuid == *id) {
            variant = &candidate;
            break;
        }
    if (!variant)
        throw Engine::Error(
            "Songs: Failed to find song variant data for Song ID: " + (id ? id->ToString() : std::string()) +
            ". Has it been defined in the Songs Spreadsheet?");
    // Songs numbered 0 and 1 take the legacy path, those from 2 up the new one. The unsigned cast
    // sends a negative value to the new path as well: -1 becomes 4294967295, which is not below 2.
    _useLegacySongs = static_cast<uint32_t>(variant->Song) < 2;
    if (_useLegacySongs) {
        if (!Legacy::Data::GetSongData(*id)) {
            Tech::General::Log::Error("Songs: the song store has no show for " + variant->Name + " of " +
                                      Engine::EnumName(variant->Song));
            co_return;
        }
        ActivityBeat = Engine::New<LegacySongActivityBeat>(*this);
    } else {
        ActivityBeat = Engine::New<NewSongActivityBeat>(*this, all, *variant);
    }
    // PostLoad comes last so that it finds both the beat's content and the run's physicals loaded.
    co_yield ActivityBeat->LoadAllContent();
    co_yield LoadAllPhysicals();
    co_yield ActivityBeat->PostLoad();
    if (auto* sequence = ActivitySequence.Get()) {
        co_yield sequence->ReCreateTutorial();
        if (auto tutorial = sequence->Tutorial; tutorial && tutorial->IsLoaded())
            tutorial->Instantiate();
    }
}

// An empty _playerActive means the run has not touched the avatar or has already been through
// here, so nothing happens. The reset makes the Deleted hook's call after Cleanup harmless.
void SongsActivity::RestoreAvatar() {
    if (_playerActive)
        if (auto* player = Run().Child(); player && !player->IsActive())
            player->SetActive(true);
    _playerActive.reset();
}

void SongsActivity::RestoreMusic() {
    if (_musicMutedRestore)
        if (auto* fmod = Tech::FMOD::FMODController::Instance())
            fmod->SetMusicMute(*_musicMutedRestore);
    _musicMutedRestore.reset();
}

// The avatar is dealt with before the beat's cleanup is awaited, the music only once that cleanup
// is over and the picker is deleted. The base cleanup runs last.
Tech::Flow::Routine SongsActivity::Cleanup() {
    RestoreAvatar();
    if (ActivityBeat)
        co_yield ActivityBeat->CleanupSong();
    if (_songSelection && !_songSelection->IsDeleted())
        _songSelection->Delete();
    RestoreMusic();
    co_yield Base::Cleanup();
}

} // namespace Client::Activities::Songs
