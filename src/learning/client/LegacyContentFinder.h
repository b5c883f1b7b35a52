#pragma once

#include "curriculum/objects/StructureObjects.h"

#include <vector>

namespace Client::ClientProgression {

/// Pairs a fill-the-gap structure with the question it answers, for curricula that keep the
/// two apart rather than as groups of a level.
class LegacyContentFinder {
public:
    /// A group of the structure and the first pair whose answer is one of the structure's
    /// sentences; none when no pair answers with them.
    Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumClozeStructureGroup>
    ConvertToClozeStructureGroup(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumClozeStructure>& cloze,
        const std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumQuestionAnswerPair>>&
            pairs) const;
};

} // namespace Client::ClientProgression
