#pragma once
#include "curriculum/CurriculumDocuments.h"

namespace Orvane::Curriculum::Data::Utility {

/// Every filling of a legacy structure's slots, paired with the simple structure that covers it.
struct StructureExtensions {
    struct SimpleStructurePermutation {
        Engine::Ref<Documents::SimpleStructureDocument> Structure;
        std::vector<Engine::Ref<Documents::CurriculumWordDocument>> Permutation;
    };
    using Slots = std::vector<Documents::Link<Documents::CurriculumWordDocument>>;

    /// The cartesian product of the slots in slot (file) order, the first slot slowest.
    static std::vector<Slots> GetAllPermutations(const Documents::LegacyStructureDocument& legacyStructure);
    /// Each legacy structure met, with the simple structures derived from it, in store order.
    static std::vector<std::pair<Engine::Ref<Documents::LegacyStructureDocument>,
                                 std::vector<Engine::Ref<Documents::SimpleStructureDocument>>>>
    GrabAllStructuresAndDerivedSimpleStructures(const DocumentLinkCollection& linkCollection);
    /// Throws InvalidOperationError for a filling that no simple structure covers.
    static std::vector<SimpleStructurePermutation> SortStructurePairIntoPermutations(
        const Documents::LegacyStructureDocument& legacyStructure,
        const std::vector<Engine::Ref<Documents::SimpleStructureDocument>>& derived);
    static std::vector<SimpleStructurePermutation>
    FindAllSimpleStructurePermutations(const DocumentLinkCollection& linkCollection);
};

} // namespace Orvane::Curriculum::Data::Utility
