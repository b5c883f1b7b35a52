/*
 * Stores the learning path as three document classes joined by links: the world lists its courses,
 * a course lists its levels, and a level lists the content it teaches. Because the chain holds
 * links and not the objects themselves, a document here can be read without the ones it points to.
 * The order of the path is the order of the lists, which reading and writing keep.
 */
#pragma once
#include "curriculum/DataSourceDocuments.h"

namespace Orvane::Curriculum::Data::Documents::Progression {

/// A cloze structure taught with its question-answer pair.
struct ClozeStructureGroup {
    // The type is written with its namespace because the member has the same name; unqualified,
    // the name would change its meaning inside the struct and not compile.
    std::optional<Documents::QuestionAnswerPair> QuestionAnswerPair;
    Link<ClozeStructureDocument> ClozeStructure;
    BOOST_DESCRIBE_CLASS(ClozeStructureGroup, (), (QuestionAnswerPair, ClozeStructure), (), ())
};

/// One level of the world's progression and what it teaches.
class ProgressionLevelDataDocument : public CurriculumDocument<ProgressionLevelDataDocument> {
public:
    static constexpr std::string_view TypeName = "ProgressionLevelData";
    static constexpr std::string_view CollectionName = "ProgressionCollection";
    /// Shown to users; not localised.
    OptionalString DisplayName;
    // With no initialiser these lists start absent, not empty, so an untouched one leaves no key
    // in the JSON.
    List<Link<OrvaneMartScenarioDocument>> OrvaneMartScenarios;
    List<Link<Storybook2DataSourceDocument>> Storybook2Books;
    List<Link<CurriculumWordDocument>> Words;
    // Here an element is a translatable that holds links, so LinkTargetOf finds no target class
    // for this property.
    List<Engine::Ref<Translatables::TeachingTranslatable<Link<PhonicDocument>>>> Phonics;
    List<Link<SimpleStructureDocument>> Structures;
    List<QuestionAnswerPair> Questions;
    List<QuestionAnswerPairWithFocusWordInQuestion> QuestionsWithFocusWords;
    List<ClozeStructureGroup> ClozeStructureGroups;
    // A member must be named here to be read or written; ReadFields throws on a JSON key that no
    // described field carries.
    BOOST_DESCRIBE_CLASS(ProgressionLevelDataDocument, (CurriculumDocument<ProgressionLevelDataDocument>),
                         (DisplayName, OrvaneMartScenarios, Storybook2Books, Words, Phonics, Structures,
                          Questions, QuestionsWithFocusWords, ClozeStructureGroups),
                         (), ())
};

/// A chain of progression levels.
class ProgressionCourseDocument : public CurriculumDocument<ProgressionCourseDocument> {
public:
    static constexpr std::string_view TypeName = "ProgressionCourse";
    static constexpr std::string_view CollectionName = "ProgressionCollection";
    Text DisplayName = NewText();
    List<Link<ProgressionLevelDataDocument>> ProgressionLevels;
    BOOST_DESCRIBE_CLASS(ProgressionCourseDocument, (CurriculumDocument<ProgressionCourseDocument>),
                         (DisplayName, ProgressionLevels), (), ())
};

} // namespace Orvane::Curriculum::Data::Documents::Progression

namespace Orvane::Curriculum::Data::Documents {

/// The world's progression: the chain of progression courses the child advances through.
class WorldProgressionDocument : public CurriculumDocument<WorldProgressionDocument> {
public:
    static constexpr std::string_view TypeName = "WorldProgression";
    static constexpr std::string_view CollectionName = "ProgressionCollection";
    List<Link<Progression::ProgressionCourseDocument>> ProgressionCourses;
    BOOST_DESCRIBE_CLASS(WorldProgressionDocument, (CurriculumDocument<WorldProgressionDocument>),
                         (ProgressionCourses), (), ())
};

} // namespace Orvane::Curriculum::Data::Documents
