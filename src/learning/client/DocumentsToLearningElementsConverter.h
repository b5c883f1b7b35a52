#pragma once

#include "learning/LearningElementCollection.h"

#include "curriculum/DocumentLinkCollection.h"

#include <functional>

namespace Client::ClientProgression {

/// Turns a whole loaded curriculum into learning elements: every progression item in both
/// categories, then the question-answer pairs of its question list, then the fill-the-gap
/// groups that pair with them.
class DocumentsToLearningElementsConverter {
public:
    using ElementMaker = std::function<GameWorld::Learning::Core::Elements::LearningElementRef(
        const Orvane::Curriculum::Data::Objects::ProgressionElementRef&,
        Orvane::Wrenfold::Shared::LearningCategory)>;

    /// Throws InvalidOperationError when the curriculum holds no question list. The pairs'
    /// sentences are looked up among the loaded curriculum objects.
    static Engine::Ref<GameWorld::Learning::Core::LearningElementCollection>
    Convert(const Orvane::Curriculum::Data::DocumentLinkCollection& data, const ElementMaker& make);
};

} // namespace Client::ClientProgression
