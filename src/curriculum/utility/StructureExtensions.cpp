/*
 * Expands legacy structures into every choice of one word per slot and finds, for each choice, a
 * simple structure derived from the legacy one that contains those words.
 * FindAllSimpleStructurePermutations runs the whole path: group the simple structures by their
 * legacy source, build the fillings of each, then match them. Words and structures are compared as
 * objects, not by content.
 */
#include "curriculum/utility/StructureExtensions.h"

namespace Orvane::Curriculum::Data::Utility {

namespace Docs = Documents;

std::vector<StructureExtensions::Slots>
StructureExtensions::GetAllPermutations(const Docs::LegacyStructureDocument& legacy) {
    std::vector<Slots> fillings;
    if (legacy.InputWords.Empty())
        return fillings;
    // One empty filling is the seed that the first slot extends; starting from an empty list would
    // yield nothing.
    fillings.push_back({});
    for (const auto& [index, words] : legacy.InputWords) {
        std::vector<Slots> next;
        // Slots {a, b} and {x, y} go from [a], [b] to [a, x], [a, y], [b, x], [b, y]. The count is
        // the product of the slot sizes, so a slot without words leaves no fillings at all.
        for (const Slots& filling : fillings)
            for (const auto& word : words) {
                Slots longer = filling;
                longer.push_back(word);
                next.push_back(std::move(longer));
            }
        fillings = std::move(next);
    }
    return fillings;
}

std::vector<std::pair<Engine::Ref<Docs::LegacyStructureDocument>,
                      std::vector<Engine::Ref<Docs::SimpleStructureDocument>>>>
StructureExtensions::GrabAllStructuresAndDerivedSimpleStructures(
    const DocumentLinkCollection& linkCollection) {
    std::vector<std::pair<Engine::Ref<Docs::LegacyStructureDocument>,
                          std::vector<Engine::Ref<Docs::SimpleStructureDocument>>>>
        table;
    linkCollection.ForEach([&](const Engine::Ref<ICurriculumDocument>& document) {
        auto simple = Engine::Cast<Docs::SimpleStructureDocument>(document);
        if (!simple || !simple->DerivedFrom)
            return;
        for (const auto& link : *simple->DerivedFrom) {
            auto legacy = link ? link->Get() : nullptr;
            if (!legacy)
                continue;
            // A linear search over a vector keeps the rows in the order in which the legacy
            // structures are first met. A simple structure derived from several of them is added
            // to the row of each.
            auto found = std::find_if(table.begin(), table.end(),
                                      [&](const auto& entry) { return entry.first == legacy; });
            if (found == table.end())
                table.push_back({legacy, {simple}});
            else
                found->second.push_back(simple);
        }
    });
    return table;
}

std::vector<StructureExtensions::SimpleStructurePermutation>
StructureExtensions::SortStructurePairIntoPermutations(
    const Docs::LegacyStructureDocument& legacy,
    const std::vector<Engine::Ref<Docs::SimpleStructureDocument>>& derived) {
    std::vector<SimpleStructurePermutation> result;
    auto fillings = GetAllPermutations(legacy);
    // Reached when there are no slots or when one slot has no words. The first derived structure
    // then stands for the whole legacy structure with an empty permutation, or null if there is
    // none.
    if (fillings.empty()) {
        result.push_back({derived.empty() ? nullptr : derived.front(), {}});
        return result;
    }
    for (const Slots& filling : fillings) {
        std::vector<Engine::Ref<Docs::CurriculumWordDocument>> words;
        for (const auto& link : filling)
            words.push_back(link ? link->Get() : nullptr);
        Engine::Ref<Docs::SimpleStructureDocument> cover;
        for (const auto& candidate : derived) {
            std::vector<Docs::CurriculumWordDocument*> focus;
            if (candidate->FocusWords)
                for (const auto& link : *candidate->FocusWords)
                    focus.push_back(link ? link->Get().Get() : nullptr);
            // Order and extra words do not matter: focus words [dog, sun, cat] cover the filling
            // [cat, dog]. An unresolved word is null and is covered only by a null among the focus
            // words.
            bool covers = std::all_of(words.begin(), words.end(), [&](const auto& word) {
                return std::find(focus.begin(), focus.end(), word.Get()) != focus.end();
            });
            if (covers) {
                // The first match in the given order wins, and the same structure may cover
                // several fillings.
                cover = candidate;
                break;
            }
        }
        if (!cover)
            throw Engine::InvalidOperationError("No simple structure covers a filling of " +
                                                legacy.ToString());
        result.push_back({cover, std::move(words)});
    }
    return result;
}

std::vector<StructureExtensions::SimpleStructurePermutation>
StructureExtensions::FindAllSimpleStructurePermutations(const DocumentLinkCollection& linkCollection) {
    std::vector<SimpleStructurePermutation> all;
    // A single uncovered filling throws out of this loop, so the caller gets no partial list.
    for (const auto& [legacy, derived] : GrabAllStructuresAndDerivedSimpleStructures(linkCollection))
        for (auto& permutation : SortStructurePairIntoPermutations(*legacy, derived))
            all.push_back(std::move(permutation));
    return all;
}

} // namespace Orvane::Curriculum::Data::Utility
