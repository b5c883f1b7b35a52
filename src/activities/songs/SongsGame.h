#pragma once

#include "activities/GameConfiguration.h"
#include "activities/MediaActivityData.h"
#include "activities/songs/SongsActivity.h"
#include "activities/songs/SongsTutorial.h"

namespace Client::Activities::Songs {

/// Songs as the registry knows them: started from the music room's launcher the child picks a
/// song, started from a lesson the lesson's song is sung. They need six words to be offered, and
/// ask the learning model for nothing.
struct SongsGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::Songs;
    static constexpr int32_t MinimumLearningElements = 6;
    using MainLoop = SongsActivity;
    /// Nothing reaches the learning model; a run played through is completed with no result.
    static constexpr auto Ending = RunEnding::CompletedWithoutResult;
    using Data = SongActivityData;
    using VariationExecutor = SongsActivityVariantExecutor;
    using Tutorial = SongsTutorial;
    /// The scene components and track kinds of the baked songs, known before a song loads.
    static void RegisterComponents();
};

using SongsActivityConfiguration = GameConfiguration<SongsGame>;

} // namespace Client::Activities::Songs
