#pragma once

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityData.h"

#include "curriculum/CurriculumEnums.h"
#include "curriculum/objects/CurriculumObjects.h"

namespace Client::Classroom::Curriculum {
class CurriculumByeByeSong;
}

namespace Client::Activities::ByeByeSong {

/// The goodbye song of a lesson: which length the lesson asked for. Every length sings the same
/// rhyme.
class ByeByeSongActivityData : public ActivityData {
public:
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    explicit ByeByeSongActivityData(
        Orvane::Curriculum::Data::ByeByeSongType songType = Orvane::Curriculum::Data::ByeByeSongType::Long)
        : SongType(songType) {}
    /// Started from a launcher or a menu: the chosen elements play no part, the song is long.
    explicit ByeByeSongActivityData(const ElementList&) {}
    /// A lesson's goodbye song, which names its length.
    explicit ByeByeSongActivityData(const Classroom::Curriculum::CurriculumByeByeSong& song);

    Orvane::Curriculum::Data::ByeByeSongType SongType = Orvane::Curriculum::Data::ByeByeSongType::Long;
};

} // namespace Client::Activities::ByeByeSong
