/*
 * Builds the progression tree from documents: a world creates its courses, a course its levels,
 * and a level gathers the elements it teaches. Courses and levels are created here from their
 * documents, get their identity through CopyIdentity and then run their own Initialize. Words,
 * structures and scenarios are instead asked for through their links. The upper two tiers are
 * strict and throw on a missing list or an unresolved link, while a level accepts missing lists
 * and keeps empty references.
 */
#include "curriculum/objects/ProgressionObjects.h"

namespace Orvane::Curriculum::Data::Objects {

namespace Docs = Documents;
namespace Prog = Documents::Progression;

namespace {
// Adds nothing when the list is absent. Each entry is emplaced as it stands, so for a list of Item
// its type alone picks the variant alternative.
template <class List, class Out>
void AddAll(const List& list, Out& out) {
    if (list)
        for (const auto& entry : *list)
            out.emplace_back(entry);
}

// Gives a null reference for an empty link, so callers need no check of their own before asking
// for the object.
template <class T, class Link>
Engine::Ref<T> ObjectOf(const Link& link) {
    return link ? link->template GetObjectAs<T>() : Engine::Ref<T>();
}

Engine::Ref<CurriculumQuestionAnswerPair> PairOf(const Docs::Link<Docs::SimpleStructureDocument>& question,
                                                 const Docs::Link<Docs::SimpleStructureDocument>& answer) {
    auto pair = Engine::New<CurriculumQuestionAnswerPair>();
    pair->Question = ObjectOf<CurriculumSimpleStructure>(question);
    pair->Answer = ObjectOf<CurriculumSimpleStructure>(answer);
    return pair;
}

template <class T>
ProgressionElementRef ElementOf(const Engine::Ref<T>& object) {
    return object ? ProgressionElementRef(object) : ProgressionElementRef();
}
} // namespace

// The order of these calls is the order of the level's elements: words first, then cloze groups,
// and scenarios last.
std::vector<ProgressionLevelData::Item>
ProgressionLevelData::IterateProgressionItems(const Prog::ProgressionLevelDataDocument& document) {
    std::vector<Item> items;
    AddAll(document.Words, items);
    AddAll(document.ClozeStructureGroups, items);
    AddAll(document.Phonics, items);
    AddAll(document.Structures, items);
    AddAll(document.Questions, items);
    AddAll(document.QuestionsWithFocusWords, items);
    AddAll(document.OrvaneMartScenarios, items);
    return items;
}

// Turns one entry into at most one element. An empty word, structure, phonic or scenario link adds
// nothing, but a link that is set and yields no object still adds an empty element reference, so
// readers of the list must test each one. Pairs and cloze groups are added even when their parts
// are null. An entry that matches no branch, such as monostate, is skipped.
void ProgressionLevelData::InitializeProgressionItem(const Item& item,
                                                     std::vector<ProgressionElementRef>& elements) {
    if (auto* word = std::get_if<Docs::Link<Docs::CurriculumWordDocument>>(&item)) {
        if (*word)
            elements.push_back(ElementOf(ObjectOf<CurriculumWord>(*word)));
    } else if (auto* group = std::get_if<Prog::ClozeStructureGroup>(&item)) {
        auto element = Engine::New<CurriculumClozeStructureGroup>();
        if (group->QuestionAnswerPair)
            element->QuestionAnswerPair =
                PairOf(group->QuestionAnswerPair->Question, group->QuestionAnswerPair->Answer);
        element->ClozeStructure = ObjectOf<CurriculumClozeStructure>(group->ClozeStructure);
        elements.push_back(ProgressionElementRef(element));
    } else if (auto* pair = std::get_if<Docs::QuestionAnswerPair>(&item)) {
        // Both kinds of pair end as a CurriculumQuestionAnswerPair made by PairOf.
        elements.push_back(ProgressionElementRef(PairOf(pair->Question, pair->Answer)));
    } else if (auto* focus = std::get_if<Docs::QuestionAnswerPairWithFocusWordInQuestion>(&item)) {
        elements.push_back(ProgressionElementRef(PairOf(focus->Question, focus->Answer)));
    } else if (auto* structure = std::get_if<Docs::Link<Docs::SimpleStructureDocument>>(&item)) {
        if (*structure)
            elements.push_back(ElementOf(ObjectOf<CurriculumSimpleStructure>(*structure)));
    } else if (auto* phonic = std::get_if<Docs::Link<Docs::PhonicDocument>>(&item)) {
        if (*phonic)
            elements.push_back(ElementOf(ObjectOf<CurriculumPhonic>(*phonic)));
    } else if (auto* scenario = std::get_if<Docs::Link<Docs::OrvaneMartScenarioDocument>>(&item)) {
        if (*scenario)
            elements.push_back(ElementOf(ObjectOf<CurriculumOrvaneMartScenario>(*scenario)));
    }
    // A level's phonics are tables of one link per culture; they are not elements.
}

// Leaves identity to the caller, which runs CopyIdentity first. Both lists are emptied before
// filling, so a second call replaces the content and does not add to it.
void ProgressionLevelData::Initialize(const Prog::ProgressionLevelDataDocument& document) {
    DisplayName = document.DisplayName;
    Storybook2Books.clear();
    if (document.Storybook2Books)
        for (const auto& link : *document.Storybook2Books)
            Storybook2Books.push_back(ObjectOf<CurriculumStorybook2>(link));
    ProgressionElements.clear();
    for (const Item& item : IterateProgressionItems(document))
        InitializeProgressionItem(item, ProgressionElements);
}

// Clears the old levels before checking, so after an exception the course holds only the levels
// built up to that point, perhaps none.
void ProgressionCourseData::Initialize(const Prog::ProgressionCourseDocument& document) {
    DisplayName = document.DisplayName;
    ProgressionLevels.clear();
    if (!document.ProgressionLevels)
        throw Engine::InvalidOperationError("The progression course " + document.ToString() +
                                            " lists no levels");
    for (const auto& link : *document.ProgressionLevels) {
        // An empty link and a link whose document is not found both end as a null document, and so
        // in the same exception.
        auto levelDocument = link ? link->Get() : Engine::Ref<Prog::ProgressionLevelDataDocument>();
        if (!levelDocument)
            throw Engine::InvalidOperationError("A level of the progression course " + document.ToString() +
                                                " could not be found");
        auto level = Engine::New<ProgressionLevelData>();
        CopyIdentity(*level, *levelDocument);
        level->Initialize(*levelDocument);
        ProgressionLevels.push_back(level);
    }
}

// Takes ready-made levels without checking them; null entries would stay in the list.
void ProgressionCourseData::Initialize(Docs::Text displayName,
                                       std::vector<Engine::Ref<ProgressionLevelData>> levels) {
    DisplayName = std::move(displayName);
    ProgressionLevels = std::move(levels);
}

// Works one tier above the course in the same way. An exception from a course or one of its levels
// passes straight through, leaving just the courses finished before it: if the third of four
// fails, two remain.
void WorldProgressionData::Initialize(const Docs::WorldProgressionDocument& document) {
    ProgressionCourses.clear();
    if (!document.ProgressionCourses)
        throw Engine::InvalidOperationError("The world progression " + document.ToString() +
                                            " lists no courses");
    for (const auto& link : *document.ProgressionCourses) {
        auto courseDocument = link ? link->Get() : Engine::Ref<Prog::ProgressionCourseDocument>();
        if (!courseDocument)
            throw Engine::InvalidOperationError("A course of the world progression could not be found");
        auto course = Engine::New<ProgressionCourseData>();
        CopyIdentity(*course, *courseDocument);
        course->Initialize(*courseDocument);
        ProgressionCourses.push_back(course);
    }
}

} // namespace Orvane::Curriculum::Data::Objects
