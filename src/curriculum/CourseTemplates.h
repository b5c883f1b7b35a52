/*
 * Describes what a course is generated from, as a tree held together by links. A course template
 * links to level templates; a level holds its weeks by value, and each week is split into segments
 * that link to a subject ruleset and to lesson blocks. A block leads to lesson templates and these
 * to weighted activity groups, so activities appear only at the end of the chain. Phase templates
 * are a second route from the course template to lesson templates.
 */
#pragma once
#include "curriculum/CourseDocuments.h"

namespace Orvane::Curriculum::Data::Documents {

namespace Rulesets {
class SubjectRulesetDocument;
}
class CourseLevelTemplate;
class LessonBlockDocument;
class LessonTemplateDocument;
class PhaseTemplateDocument;

/// One segment of a week of a level template.
struct SubWeek {
    // Starts as an existing, empty list. A `List` can also be absent altogether, so code that
    // reads one without such an initialiser, like `LessonTemplates` below, must check first.
    List<Link<LessonBlockDocument>> LessonBlocks = EmptyList<Link<LessonBlockDocument>>();
    Link<Rulesets::SubjectRulesetDocument> Subject;
    /// The subject ruleset `Subject` links to; none when it does not resolve.
    Engine::Ref<Rulesets::SubjectRulesetDocument> ToSubject() const;
    BOOST_DESCRIBE_CLASS(SubWeek, (), (LessonBlocks, Subject), (), ())
};

/// One week of a level template.
struct CourseWeek {
    Text DisplayName = NewText();
    // Weeks and their segments have no ID of their own: they live inside the level template and
    // cannot be linked to.
    List<SubWeek> SubWeeks = EmptyList<SubWeek>();
    Link<IconDocument> Icon;
    BOOST_DESCRIBE_CLASS(CourseWeek, (), (DisplayName, SubWeeks, Icon), (), ())
};

/// The skeleton a course is generated from.
class CourseTemplateDocument : public CurriculumDocument<CourseTemplateDocument> {
public:
    static constexpr std::string_view TypeName = "CourseTemplate";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::DontExportCollection,
                                                       DocumentInfoTag::CourseTemplate,
                                                       DocumentInfoTag::SupportsEmbedded};
    Text CourseName = Engine::New<Translatables::Translatable<std::string>>("New Course");
    /// The identity the generated course will have.
    OptionalString CourseID = Guid::New().ToString();
    Link<IconDocument> Icon;
    /// No longer in use.
    List<Link<Rulesets::SubjectRulesetDocument>> Subjects;
    List<Link<PhaseTemplateDocument>> PhaseTemplates;
    List<Link<CourseLevelTemplate>> Levels = EmptyList<Link<CourseLevelTemplate>>();
    BOOST_DESCRIBE_CLASS(CourseTemplateDocument, (CurriculumDocument<CourseTemplateDocument>),
                         (CourseName, CourseID, Icon, Subjects, PhaseTemplates, Levels), (), ())
};

/// A level template for the course generator.
class CourseLevelTemplate : public CurriculumDocument<CourseLevelTemplate> {
public:
    static constexpr std::string_view TypeName = "CourseLevelTemplate";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::DontExportCollection,
                                                       DocumentInfoTag::CourseTemplate,
                                                       DocumentInfoTag::SupportsEmbedded};
    Text DisplayName = NewText();
    // A level may nest levels of its own class as well as hold weeks, so a walk over a course has
    // to visit both.
    List<Link<CourseLevelTemplate>> SubLevels;
    List<CourseWeek> Weeks = EmptyList<CourseWeek>();
    Link<IconDocument> Icon;
    BOOST_DESCRIBE_CLASS(CourseLevelTemplate, (CurriculumDocument<CourseLevelTemplate>),
                         (DisplayName, SubLevels, Weeks, Icon), (), ())
};

// A set of lesson templates that is linked to, not owned, so one block can serve several weeks.
class LessonBlockDocument : public CurriculumDocument<LessonBlockDocument> {
public:
    static constexpr std::string_view TypeName = "LessonBlock";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::DontExportCollection};
    List<Link<LessonTemplateDocument>> LessonTemplates;
    BOOST_DESCRIBE_CLASS(LessonBlockDocument, (CurriculumDocument<LessonBlockDocument>), (LessonTemplates),
                         (), ())
};

// The make-up of a lesson as links to activity groups; it names no activity itself, since the
// weighted choice lies in each group.
class LessonTemplateDocument : public CurriculumDocument<LessonTemplateDocument> {
public:
    static constexpr std::string_view TypeName = "LessonTemplate";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::DontExportCollection,
                                                       DocumentInfoTag::CourseTemplate};
    List<Link<ActivityGroupDocument>> ActivityGroups;
    BOOST_DESCRIBE_CLASS(LessonTemplateDocument, (CurriculumDocument<LessonTemplateDocument>),
                         (ActivityGroups), (), ())
};

/// How many weeks a subject lasts and how many lessons a week has.
class PhaseTemplateDocument : public CurriculumDocument<PhaseTemplateDocument> {
public:
    static constexpr std::string_view TypeName = "PhaseTemplate";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::DontExportCollection};
    // Both counts start at 0 and have to be set. With 4 weeks per subject and 3 lessons per week,
    // a subject takes 4 * 3 = 12 lessons.
    int32_t WeeksPerSubject = 0;
    int32_t LessonsPerWeek = 0;
    List<Link<LessonTemplateDocument>> LessonTemplates;
    BOOST_DESCRIBE_CLASS(PhaseTemplateDocument, (CurriculumDocument<PhaseTemplateDocument>),
                         (WeeksPerSubject, LessonsPerWeek, LessonTemplates), (), ())
};

} // namespace Orvane::Curriculum::Data::Documents
