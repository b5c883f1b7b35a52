/*
 * Turns a curriculum's documents into learning elements, one per learning category for each item.
 * Items come in three groups: documents that are progression elements themselves, then question
 * and answer pairs, then cloze groups. The pairs are resolved before the cloze structures are
 * converted, because the finder needs the full list.
 */
#include "learning/client/DocumentsToLearningElementsConverter.h"

#include "learning/client/LegacyContentFinder.h"

#include "teacher/curriculum/CollectionManager.h"

#include "curriculum/objects/StructureObjects.h"
#include "framework/general/EnumValues.h"

namespace Client::ClientProgression {

using namespace Orvane::Curriculum::Data::Objects;
using GameWorld::Learning::Core::LearningElementCollection;
using GameWorld::Learning::Core::Elements::LearningElementRef;
using Orvane::Wrenfold::Shared::LearningCategory;

Engine::Ref<LearningElementCollection>
DocumentsToLearningElementsConverter::Convert(const Orvane::Curriculum::Data::DocumentLinkCollection& data,
                                              const ElementMaker& make) {
    const auto categories = Tech::General::EnumValues<LearningCategory>();
    std::vector<LearningElementRef> elements;
    auto addBoth = [&](const ProgressionElementRef& item) {
        for (auto category : categories)
            elements.push_back(make(item, category));
    };

    Engine::Ref<CurriculumQuestionAnswerList> questions;
    std::vector<Engine::Ref<CurriculumClozeStructure>> clozes;
    data.ForEach([&](const Engine::Ref<Orvane::Curriculum::Data::ICurriculumDocument>& document) {
        // The three tests below are independent, so one document may be added as an item and also
        // be kept as the question list or a cloze structure.
        auto object = Engine::Ref<Engine::Object>(document);
        if (auto item = ProgressionElementRef::FromObject(object))
            addBoth(item);
        // Only the first question list counts; later ones are passed over.
        if (!questions)
            questions = Engine::Cast<CurriculumQuestionAnswerList>(object);
        if (auto cloze = Engine::Cast<CurriculumClozeStructure>(object))
            clozes.push_back(cloze);
    });
    if (!questions)
        throw Engine::InvalidOperationError("The curriculum " + data.ID() + " holds no question list");

    const auto& loaded = Client::Teacher::CollectionManager::CurriculumObjects();
    std::vector<Engine::Ref<CurriculumQuestionAnswerPair>> pairs;
    for (const auto& links : questions->QuestionAnswers) {
        auto pair = Engine::New<CurriculumQuestionAnswerPair>();
        // Links are resolved against the objects held by CollectionManager, not against data, so
        // those must be loaded before Convert is called.
        pair->Question = Engine::Cast<CurriculumSimpleStructure>(loaded.Find(links.Question));
        pair->Answer = Engine::Cast<CurriculumSimpleStructure>(loaded.Find(links.Answer));
        pairs.push_back(pair);
    }
    for (const auto& pair : pairs)
        addBoth(ProgressionElementRef(pair));

    LegacyContentFinder finder;
    // A cloze structure for which the finder returns no group is skipped silently.
    for (const auto& cloze : clozes)
        if (auto group = finder.ConvertToClozeStructureGroup(cloze, pairs))
            addBoth(ProgressionElementRef(group));
    return Engine::New<LearningElementCollection>(elements);
}

} // namespace Client::ClientProgression
