/*
 * Ties the mushroom activity type to the classes that play it, and sets how many words a race
 * needs, while the shared word-list base supplies the rest.
 */
#pragma once

#include "activities/SimpleWordListActivityConfiguration.h"

namespace Client::Activities::MushroomCollector {

/// The mushroom race's entry in the registry: seven words or more, read or heard.
class MushroomActivityConfiguration : public Entities::ActivityLauncher::SimpleWordListActivityConfiguration {
public:
    Orvane::Curriculum::Data::VexelActivityType Type() const override {
        return Orvane::Curriculum::Data::VexelActivityType::Mushroom;
    }
    // One word more than the six rounds of a race. Rounds take three words each and wrap round the
    // list, so with 7 words the third round offers places 6, 0 and 1.
    int32_t MinimumLearningElements() const override { return 7; }
    std::type_index ActivityDataType() const override;
    Engine::Ref<Activities::ActivityMainLoop>
    CreateActivity(const Entities::ActivityLauncher::ActivityBlueprint& blueprint) const override;
    Engine::Ref<Activities::ActivityWowMoment>
    CreateActivityWowMoment(Activities::ActivityMainLoop& mainLoop) const override;
    Engine::Ref<Activities::UITutorial>
    CreateActivityTutorial(Activities::ActivityMainLoop& mainLoop) const override;
    Engine::Ref<Activities::ActivityVariationExecutor> CreateActivityVariationExecutor() const override;

protected:
    Engine::Ref<Activities::ActivityData> CreateTypedActivityData(const ElementList& words) const override;
};

} // namespace Client::Activities::MushroomCollector
