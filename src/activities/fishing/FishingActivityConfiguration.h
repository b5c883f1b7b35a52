/*
 * Declares the configuration through which a launcher builds a fishing game: its factory methods
 * make the word data, the main loop, the area picker, the closing scene and the tutorial. The
 * closing scene and the tutorial each take a main loop, so one has to exist before either can be
 * made.
 */
#pragma once

#include "activities/ActivityConfiguration.h"

namespace Client::Activities::Fishing {

/// The fishing game's entry in the registry: six words of any kind, one for each pelican.
class FishingActivityConfiguration : public Entities::ActivityLauncher::TypedActivityConfiguration<
                                         Orvane::Curriculum::Data::Objects::CurriculumWord> {
public:
    // Equals TotalPelicanForMatchingGame in the settings, also 6. The two constants are separate,
    // so a change to one has to be made in the other.
    static constexpr int32_t MinimumLearningElements = 6;

    Orvane::Curriculum::Data::VexelActivityType Type() const override {
        return Orvane::Curriculum::Data::VexelActivityType::Fishing;
    }
    std::type_index ActivityDataType() const override;
    Engine::Ref<Activities::ActivityMainLoop>
    CreateActivity(const Entities::ActivityLauncher::ActivityBlueprint& blueprint) const override;
    Engine::Ref<Entities::ActivityLauncher::RequirementCollection> GetRequirements() const override;
    Engine::Ref<Activities::ActivityVariationExecutor> CreateActivityVariationExecutor() const override;
    Engine::Ref<Activities::ActivityWowMoment>
    CreateActivityWowMoment(Activities::ActivityMainLoop& mainLoop) const override;
    Engine::Ref<Activities::UITutorial>
    CreateActivityTutorial(Activities::ActivityMainLoop& mainLoop) const override;

protected:
    Engine::Ref<Activities::ActivityData> CreateTypedActivityData(const ElementList& words) const override;
};

} // namespace Client::Activities::Fishing
