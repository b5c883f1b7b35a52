#pragma once

#include "activities/ActivityData.h"
#include "activities/GameConfiguration.h"
#include "activities/whoisit/WhoIsItActivity.h"

#include "curriculum/objects/DataSourceObjects.h"

namespace Client::Activities::Activities2D::WhoIsIt {

/// The game a lesson entry's who-is-it data source names; its clues and characters come with
/// the data source's own data asset.
class WhoIsItActivityData : public ActivityData {
public:
    using ElementList = Entities::ActivityLauncher::TypedActivityConfiguration<
        Orvane::Curriculum::Data::Objects::CurriculumWord>::ElementList;

    explicit WhoIsItActivityData(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWhoIsIt> game);
    /// Made from a who-is-it data source; anything else is refused with NotImplementedError.
    explicit WhoIsItActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object);
    /// The game is no list of words: refused with NotImplementedError.
    explicit WhoIsItActivityData(const ElementList& elements);

    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWhoIsIt> WhoIsItData;
};

/// Who is it as the registry knows it: only a lesson entry's who-is-it data source plays it.
struct WhoIsItGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::WhoIsIt;
    static constexpr int32_t MinimumLearningElements = 0;
    using MainLoop = WhoIsItActivity;
    using Data = WhoIsItActivityData;
    /// Nothing reaches the learning model, and the end sets neither Completed nor a result.
    static constexpr auto Ending = RunEnding::Unmarked;
    /// It asks the learning model for nothing.
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// Lesson entries make the game's data from their who-is-it data source.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::Activities2D::WhoIsIt
