#pragma once

namespace Tech::Vexel {
class Scope;
}

namespace Client::TreasureHunt {

/// The hunt's sound effects, by what happens.
enum class HuntSound {
    LetterPlaced,
    LetterCollected,
    LetterFlies,
    LetterArrives,
    LetterUnlocked,
    ChestOpens,
};

/// Plays once in the scope; nothing plays before the sound system has started.
void PlayHuntSound(Tech::Vexel::Scope& scope, HuntSound sound);

} // namespace Client::TreasureHunt
