#pragma once

#include "activities/GameConfiguration.h"
#include "activities/growthmindset/GMAnimationActivityData.h"
#include "activities/growthmindset/GrowthMindsetActivity.h"

namespace Client::Activities::GrowthMindset {

/// The growth-mindset film as the registry knows it: the first part for content the learning
/// model chose, the part a lesson's growth-mindset document names. It asks for no words.
struct GrowthMindsetGame {
    static constexpr auto Type = Orvane::Curriculum::Data::VexelActivityType::GrowthMindset;
    static constexpr int32_t MinimumLearningElements = 0;
    using MainLoop = GrowthMindsetActivity;
    using Data = GMAnimationActivityData;
    static Engine::Ref<Entities::ActivityLauncher::RequirementCollection> Requirements();
    /// A lesson's growth-mindset document becomes the game's data.
    static void RegisterDataMakers();
};

} // namespace Client::Activities::GrowthMindset
