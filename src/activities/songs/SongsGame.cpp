#include "activities/songs/SongsGame.h"

#include "activities/songs/new/SongActivitySceneManager.h"
#include "activities/songs/new/SongTimelineTracks.h"

#include "world/actors/Blink.h"
#include "world/actors/StudentOutfitSpecifier.h"

namespace Client::Activities::Songs {

void SongsGame::RegisterComponents() {
    SongVariantDataContainer::Register();
    SongPartCombineData::Register();
    RegisterSongTrackKinds();
    // The kids of a song are the world's own, also in the classroom edition, which has no world.
    Physicals::Blink::Register();
    Physicals::StudentOutfitSpecifier::Register();
}

} // namespace Client::Activities::Songs

WRENFOLD_GAME(songs, Client::Activities::Songs::SongsGame)
