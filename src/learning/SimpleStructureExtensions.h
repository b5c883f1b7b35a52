#pragma once

#include "curriculum/objects/StructureObjects.h"

#include <string>
#include <vector>

namespace GameWorld::Learning::Core {

struct SimpleStructureExtensions {
    /// The sentence with each piece that is one of the words (or its plural), punctuation and
    /// case aside, wrapped in a colour tag; a closing punctuation mark stays after the tag.
    static std::string CreateSentenceWithHighlight(
        const Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure& structure,
        const std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumWord>>& words,
        const std::string& colour);
};

} // namespace GameWorld::Learning::Core
