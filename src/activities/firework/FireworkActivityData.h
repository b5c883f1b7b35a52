#pragma once

#include "activities/ActivityData.h"
#include "activities/firework/FireworksSentenceInstance.h"

#include "learning/assets/MappingInstances.h"

#include <vector>

namespace Client::Activities::Firework {

/// The run's sentences, one round each in the order given. The first sentence's category
/// stands for the run: a heard one gives the child aural help (the rockets say their words).
class FireworkActivityData : public ActivityData {
public:
    explicit FireworkActivityData(std::vector<ClozeGroupElement> clozeStructures);

    const std::vector<ClozeGroupElement>& ClozeStructures() const noexcept { return _clozeStructures; }
    Orvane::Wrenfold::Shared::LearningCategory Category() const noexcept { return _category; }
    bool ProvideAuralHelp() const noexcept {
        return _category == Orvane::Wrenfold::Shared::LearningCategory::ListenUnderstandWord;
    }

private:
    std::vector<ClozeGroupElement> _clozeStructures;
    Orvane::Wrenfold::Shared::LearningCategory _category{};
};

/// A cloze group's question and answer with their pictures and the narrator's readings, kept
/// under the group's identity.
class FireworkAssets : public GameWorld::Learning::Assets::MappingInstance {
public:
    using MappingInstance::MappingInstance;
    Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> QuestionAssets;
    Engine::Ref<GameWorld::Learning::Assets::SimpleStructureAssets> AnswerAssets;
};

} // namespace Client::Activities::Firework
