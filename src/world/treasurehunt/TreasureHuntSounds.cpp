/*
 * Maps each hunt event to a sound from the Storybook, MemoryChallenge, World, UI or Painting bank
 * and plays it once in the caller's scope.
 */
#include "world/treasurehunt/TreasureHuntSounds.h"

#include "SoundKeys.h"
#include "audio/FMODController.h"
#include "audio/FMODEvent.h"

namespace Client::TreasureHunt {

namespace {

namespace Banks = Client::FMOD::Banks;

Engine::EnumKey KeyOf(HuntSound sound) {
    using Client::FMOD::SoundKey;
    switch (sound) {
    case HuntSound::LetterPlaced:
        return SoundKey(Banks::Storybook::sfx::Activities::Storybook::sfx_StickerOFF);
    case HuntSound::LetterCollected:
        return SoundKey(Banks::MemoryChallenge::sfx::Activities::MemoryChallenge::sfx_CardCorrect);
    case HuntSound::LetterFlies: return SoundKey(Banks::World::sfx::World::_Misc_::sparklePuff);
    case HuntSound::LetterArrives: return SoundKey(Banks::UI::sfx::World::ConfirmButton);
    case HuntSound::LetterUnlocked:
        return SoundKey(Banks::Painting::sfx::Activities::Painting::CountingWonStars1);
    case HuntSound::ChestOpens: return SoundKey(Banks::Painting::sfx::Activities::Painting::ArtBoxOpen);
    }
    // Reached only by a value that no case handles, such as a new enumerator without a sound.
    throw Engine::InvalidArgumentError("A hunt sound without a case");
}

} // namespace

void PlayHuntSound(Tech::Vexel::Scope& scope, HuntSound sound) {
    // KeyOf runs before the call, so an unhandled value throws even while the sound system is not
    // running.
    Tech::FMOD::FMODController::PlayOneShotIfRunning(&scope, KeyOf(sound));
}

} // namespace Client::TreasureHunt
