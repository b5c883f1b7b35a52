/*
 * Finds the question that a fill-the-gap structure answers by comparing sentence IDs, and binds
 * the two in a new group.
 */
#include "learning/client/LegacyContentFinder.h"

#include <algorithm>

namespace Client::ClientProgression {

using namespace Orvane::Curriculum::Data::Objects;

Engine::Ref<CurriculumClozeStructureGroup> LegacyContentFinder::ConvertToClozeStructureGroup(
    const Engine::Ref<CurriculumClozeStructure>& cloze,
    const std::vector<Engine::Ref<CurriculumQuestionAnswerPair>>& pairs) const {
    if (!cloze)
        return {};
    for (const auto& pair : pairs) {
        if (!pair || !pair->Answer)
            continue;
        // Compares IDs rather than objects: a structure of sentences A and B matches a pair whose
        // answer carries B's ID, even when that answer is a separate object.
        bool answers = std::ranges::any_of(cloze->Structures, [&](const auto& structure) {
            return structure && structure->ID == pair->Answer->ID;
        });
        if (!answers)
            continue;
        auto group = Engine::New<CurriculumClozeStructureGroup>();
        group->ClozeStructure = cloze;
        group->QuestionAnswerPair = pair;
        return group;
    }
    return {};
}

} // namespace Client::ClientProgression
