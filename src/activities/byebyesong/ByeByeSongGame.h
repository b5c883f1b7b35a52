#pragma once

#include "activities/GameConfiguration.h"
#include "activities/byebyesong/ByeByeSongActivityData.h"
#include "activities/nurseryrhyme/NurseryRhymeActivity.h"

namespace Client::Activities::ByeByeSong {

/// The rhyme every goodbye song sings.
inline constexpr const char* ByeByeRhyme = "Bye Bye";

/// The nursery rhyme "Bye Bye", sung at once with no list of rhymes, under the launching data's
/// name and icon.
class ByeByeSongActivity : public NurseryRhyme::NurseryRhymeActivity {
public:
    explicit ByeByeSongActivity(const ActivityBlueprint& blueprint);

    /// The nursery rhyme's data for a launch with this data: "Bye Bye", its name and icon.
    static Engine::Ref<NurseryRhyme::NurseryRhymeActivityData>
    RhymeData(const Activities::ActivityData* launching);
};

/// The goodbye song as the registry knows it: lessons hold it, and it asks the learning model
/// for nothing.
struct ByeByeSongGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::ByeByeSong;
    static constexpr int32_t MinimumLearningElements = 0;
    using MainLoop = ByeByeSongActivity;
    using Data = ByeByeSongActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson's goodbye song becomes the game's data.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::ByeByeSong
