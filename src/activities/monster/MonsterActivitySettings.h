#pragma once

#include "engine/core/Color.h"

#include <cstdint>

namespace Client::Activities::Monster {

/// The monster game's tuning values.
struct MonsterActivitySettings {
    /// The share of the word a recording must match to count as said.
    static constexpr float SpeechRecognitionThreshold = 0.4f;
    /// One monster master per template of the place instead of one drawn for the run.
    static constexpr bool RandomiseMonsterDuringSession = false;
    static constexpr int32_t MaximumRound = 5;
    /// Seconds of recording for a target of two words or more, and for one word.
    static constexpr float SpeechRecordingDuration = 3.2f;
    static constexpr float SpeechRecordingDurationShort = 2.7f;
    /// Frame velocities averaged into a fling's speed.
    static constexpr int32_t SwipleDragSmoothingFrames = 2;
    /// How far (metres on the ground) a held spell may be pulled from its place.
    static constexpr float SwipeAreaMaxRadius = 2.0f;
    /// The share of the way to the finger a held spell follows.
    static constexpr float SwipeDragLerp = 0.5f;
    /// Metres per second.
    static constexpr float SpellMaxVelocity = 4.0f;
    static constexpr float SpellDefaultVelocity = 2.0f;
    /// Metres from the monster at which a spell strikes it.
    static constexpr float SpellHitRadius = 0.3f;
    /// Metres per second squared.
    static constexpr float SpellAcceleration = 5.0f;
    /// Seconds a spell let go away from the monster takes back to its place.
    static constexpr float SwipeSpellDragReturnDuration = 0.1f;
    static constexpr Engine::Color PhonicsNextColor{1, 0, 0, 1};
    static constexpr Engine::Color PhonicsNotNextColor{1, 1, 1, 1};
    /// Seconds between the sounds of a word sounded out.
    static constexpr float PhonicsInteractInterval = 0.5f;
    /// Seconds a spell's hint takes to shrink away when the spell bursts.
    static constexpr float AnswerExplodeHintDuration = 0.0f;
    /// Spells dodged in a row before the monkey comes to help.
    static constexpr int32_t NumberOfFailTimesBeforeMonkeyShowsUp = 3;
};

} // namespace Client::Activities::Monster
