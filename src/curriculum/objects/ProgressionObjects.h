#pragma once
#include "curriculum/objects/DataSourceObjects.h"
#include "framework/general/FilteredCollection.h"

#include <variant>

namespace Orvane::Curriculum::Data::Objects {

/// One level of the world's progression: what it teaches and its storybooks.
class ProgressionLevelData : public CurriculumObject {
public:
    std::optional<std::string> DisplayName;
    std::vector<Engine::Ref<CurriculumStorybook2>> Storybook2Books;
    /// Words, cloze groups, phonics, structures, pairs, pairs with focus words, shop scenarios.
    std::vector<ProgressionElementRef> ProgressionElements;

    void Initialize(const Documents::Progression::ProgressionLevelDataDocument& document);

    /// One entry of a level document's lists, as it stands there.
    using Item = std::variant<
        std::monostate, Documents::Link<Documents::CurriculumWordDocument>,
        Documents::Progression::ClozeStructureGroup,
        Engine::Ref<Translatables::TeachingTranslatable<Documents::Link<Documents::PhonicDocument>>>,
        Documents::Link<Documents::SimpleStructureDocument>, Documents::QuestionAnswerPair,
        Documents::QuestionAnswerPairWithFocusWordInQuestion,
        Documents::Link<Documents::OrvaneMartScenarioDocument>, Documents::Link<Documents::PhonicDocument>>;
    static std::vector<Item>
    IterateProgressionItems(const Documents::Progression::ProgressionLevelDataDocument& document);
    static void InitializeProgressionItem(const Item& item, std::vector<ProgressionElementRef>& elements);
};

/// The six kinds of progression item in one collection, each kept as the kind it was added as.
/// Nothing fills it yet; it stays for tools that gather a level's items.
class ProgressionItemsCollection
    : public Orvane::Tech::General::Containerisation::FilteredCollection<
          Engine::Ref<CurriculumWord>, Engine::Ref<CurriculumPhonic>, Engine::Ref<CurriculumSimpleStructure>,
          Engine::Ref<CurriculumQuestionAnswerPair>, Engine::Ref<CurriculumQuestionWithFocusWord>,
          Engine::Ref<CurriculumClozeStructureGroup>> {};

class ProgressionCourseData : public CurriculumObject {
public:
    /// The document's own table.
    Documents::Text DisplayName;
    std::vector<Engine::Ref<ProgressionLevelData>> ProgressionLevels;
    void Initialize(const Documents::Progression::ProgressionCourseDocument& document);
    void Initialize(Documents::Text displayName, std::vector<Engine::Ref<ProgressionLevelData>> levels);
};

class WorldProgressionData : public CurriculumObject {
public:
    std::vector<Engine::Ref<ProgressionCourseData>> ProgressionCourses;
    /// Throws InvalidOperationError when a course or level link does not resolve.
    void Initialize(const Documents::WorldProgressionDocument& document);
    void Initialize(std::vector<Engine::Ref<ProgressionCourseData>> courses) {
        ProgressionCourses = std::move(courses);
    }
};

} // namespace Orvane::Curriculum::Data::Objects
