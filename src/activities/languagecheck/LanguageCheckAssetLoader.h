#pragma once

#include "activities/ActivityAssetLoader.h"
#include "activities/languagecheck/LanguageCheckGame.h"

#include "learning/assets/MappingInstances.h"

namespace Client::Activities::DigitalActivities::LanguageCheck {

/// Loads the picture and the narrator's recording of every sentence on the check's pages, once
/// each, into the asset container.
class LanguageCheckAssetLoader : public TypedActivityAssetLoader<LanguageCheckActivityData> {
public:
    Tech::Flow::Routine LoadAll();
    /// The sentence's assets; none when it was not loaded.
    Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets>
    Find(const Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure* structure) const;
    /// The narrator's clips of the sentence; none when it has none.
    GameWorld::Learning::Assets::SpokenAudio
    NarratorAudio(const Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure* structure) const;
};

} // namespace Client::Activities::DigitalActivities::LanguageCheck
