#pragma once
#include "curriculum/LessonEntry.h"

namespace Orvane::Curriculum::Data::Documents {

namespace Library {
class LibraryCategoryDocument;
}

class LevelDocument;
class LessonDocument;

/// The parent of all the content of a course.
class CourseDocument : public CurriculumDocument<CourseDocument> {
public:
    static constexpr std::string_view TypeName = "Course";
    static constexpr FieldMeta Meta[] = {
        {"DisplayName", {}, 1}, {"Levels", {}, 2}, {"Icon", {}, 3}, {"Categories", {}, 4}};
    Text DisplayName = NewText();
    List<Link<LevelDocument>> Levels;
    Link<IconDocument> Icon;
    List<Link<Library::LibraryCategoryDocument>> Categories;
    BOOST_DESCRIBE_CLASS(CourseDocument, (CurriculumDocument<CourseDocument>),
                         (DisplayName, Levels, Icon, Categories), (), ())
};

/// A level of a course: further levels or lessons.
class LevelDocument : public CurriculumDocument<LevelDocument> {
public:
    static constexpr std::string_view TypeName = "Level";
    Text DisplayName = NewText();
    Text BookGuideSummary = NewText();
    Link<IconDocument> Icon;
    List<Link<LessonDocument>> Lessons;
    List<Link<LevelDocument>> SubLevels;
    BOOST_DESCRIBE_CLASS(LevelDocument, (CurriculumDocument<LevelDocument>),
                         (DisplayName, BookGuideSummary, Icon, Lessons, SubLevels), (), ())
};

/// An ordered list of lesson entries with the teacher's notes.
class LessonDocument : public CurriculumDocument<LessonDocument> {
public:
    static constexpr std::string_view TypeName = "Lesson";
    static constexpr FieldMeta Meta[] = {{"DisplayName", {}, 1},        {"FullDisplayName", {}, 2},
                                         {"LanguageFocus", {}, 3},      {"Materials", {}, 4},
                                         {"LessonObjective", {}, 5},    {"StoryInstructions", {}, 6},
                                         {"LessonEntries", {}, 7, true}};
    Text DisplayName = NewText();
    Text FullDisplayName = NewText();
    Text LanguageFocus = NewText();
    Text Materials = NewText();
    Text LessonObjective = NewText();
    Text StoryInstructions = NewText();
    List<LessonEntry> LessonEntries = EmptyList<LessonEntry>();

    /// A file without entries reads with no list at all, not an empty one.
    void OnDeserializing() { LessonEntries.reset(); }

    BOOST_DESCRIBE_CLASS(LessonDocument, (CurriculumDocument<LessonDocument>),
                         (DisplayName, FullDisplayName, LanguageFocus, Materials, LessonObjective,
                          StoryInstructions, LessonEntries),
                         (), ())
};

/// One kind of activity that can run in the classroom.
class ActivityDocument : public CurriculumDocument<ActivityDocument> {
public:
    static constexpr std::string_view TypeName = "Activity";
    static constexpr FieldMeta Meta[] = {{"Icon", {}, 0, true}};
    bool IsDigitalActivity = false;
    std::optional<ActivityDataSourceType> RequiredDataSource;
    /// Looked up by the classroom's table of activity types.
    OptionalString CodeSafeActivityName;
    Text DisplayName = NewText();
    Text Aim = NewText();
    Text Instructions = NewText();
    Text Materials = NewText();
    Link<IconDocument> LessonImage;
    Link<IconDocument> Icon;
    BOOST_DESCRIBE_CLASS(ActivityDocument, (CurriculumDocument<ActivityDocument>),
                         (IsDigitalActivity, RequiredDataSource, CodeSafeActivityName, DisplayName, Aim,
                          Instructions, Materials, LessonImage, Icon),
                         (), ())
};

/// A weighted set of activities that course generation chooses from.
class ActivityGroupDocument : public CurriculumDocument<ActivityGroupDocument> {
public:
    static constexpr std::string_view TypeName = "ActivityGroup";
    static constexpr DocumentInfoTag DocumentTags[] = {DocumentInfoTag::DontExportCollection};
    List<WeightedLink<ActivityDocument>> Activities;
    BOOST_DESCRIBE_CLASS(ActivityGroupDocument, (CurriculumDocument<ActivityGroupDocument>), (Activities), (),
                         ())
};

/// Words that specific activities are not to require.
class ExclusionListDocument : public CurriculumDocument<ExclusionListDocument> {
public:
    static constexpr std::string_view TypeName = "ExclusionList";
    List<Link<CurriculumWordDocument>> ExcludedWords;
    BOOST_DESCRIBE_CLASS(ExclusionListDocument, (CurriculumDocument<ExclusionListDocument>), (ExcludedWords),
                         (), ())
};

} // namespace Orvane::Curriculum::Data::Documents
