#pragma once
#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLevel.h"

#include <functional>

namespace Client::Teacher {

using Classroom::Curriculum::CurriculumLesson;
using Classroom::Curriculum::CurriculumLevel;

/// A node of the course tree: a course, a level or a lesson.
class ICourseContext {
public:
    virtual ~ICourseContext() = default;
    virtual ICourseContext* Parent() const = 0;
    virtual std::string GetDisplayName() const = 0;
};

class CurriculumLibraryCategory;
class Level;

/// One lesson of a level with the classroom activities it plays, in order.
class ClassroomLesson : public Engine::Object, public ISearchable, public ICourseContext {
public:
    ClassroomLesson(const CurriculumLesson& curriculumLesson, Engine::Ref<Objects::CurriculumIcon> icon,
                    ICourseContext* parent, std::string lessonDisplayName);

    /// One per entry of the lesson, each bound to its entry's data source.
    std::vector<Engine::Ref<ClassroomActivity>> DigitalActivities;
    std::string DisplayName;
    std::string FullDisplayName;
    Data::Guid Guid;
    Data::DocumentID Id;
    std::string LanguageFocus;
    std::string Materials;
    Engine::Ref<Objects::CurriculumIcon> Icon;
    std::string StoryInstructions;

    static Engine::Ref<ClassroomActivity> CreateLevelActivity(const ClassroomActivity& activity,
                                                              Engine::Ref<ActivityDataContract> contract);
    std::vector<std::string> GetMaterialList() const;
    std::optional<std::string> GetFlashcards() const;
    std::optional<std::string> GetPhonicCards() const;
    const std::string& GetDescription() const { return LanguageFocus; }
    std::string GetId() const { return Guid.ToString(); }
    bool HasDigitalOnlyOption() const { return !DigitalActivities.empty(); }
    bool ShouldShowMaterialsPopup() const { return true; }

    std::string Key() const override { return DisplayName; }
    std::vector<std::string> SupplementaryTerms() const override {
        return {DisplayName, LanguageFocus, Materials, StoryInstructions};
    }
    ICourseContext* Parent() const override { return dynamic_cast<ICourseContext*>(_parent.Get()); }
    std::string GetDisplayName() const override { return DisplayName; }
    std::string ToString() const override { return DisplayName; }

private:
    /// The level or course above, which owns this lesson.
    Engine::Weak<Engine::Object> _parent;
};

/// A level of a classroom course: its lessons and sub-levels.
class Level : public Engine::Object, public ISearchable, public ICourseContext {
public:
    Level(const CurriculumLevel& curriculumLevel, ICourseContext* parent);

    Data::DocumentID Id;
    std::string DisplayName;
    std::string Name;
    std::string BookGuideSummary;
    /// Never set.
    std::optional<std::string> GuideUrl;
    std::vector<Engine::Ref<Level>> CurriculumSubLevels;
    std::vector<Engine::Ref<ClassroomLesson>> Lessons;
    Engine::Ref<Objects::CurriculumIcon> CurriculumIcon;

    const std::string& GetDisplayTitle() const { return DisplayName; }
    bool HasWorkbook() const { return false; }
    std::string Key() const override { return DisplayName; }
    std::vector<std::string> SupplementaryTerms() const override { return {BookGuideSummary}; }
    ICourseContext* Parent() const override { return dynamic_cast<ICourseContext*>(_parent.Get()); }
    std::string GetDisplayName() const override { return DisplayName; }
    std::string ToString() const override;
    bool Equals(const Level& other) const { return Name == other.Name && Id == other.Id; }
    size_t Hash() const noexcept;

private:
    Engine::Weak<Engine::Object> _parent;
};

/// A classroom course: its levels and library categories.
class CurriculumCourse : public Objects::CurriculumObject, public ICourseContext {
public:
    std::string DisplayName;
    Engine::Ref<Objects::CurriculumIcon> Icon;
    std::vector<Engine::Ref<Level>> Levels;
    /// Absent when the document has no category list.
    std::optional<std::vector<Engine::Ref<CurriculumLibraryCategory>>> Categories;

    void Initialize(const Data::Documents::CourseDocument& document);
    ICourseContext* Parent() const override { return nullptr; }
    std::string GetDisplayName() const override { return DisplayName; }
};

/// The nearest enclosing node of a kind.
struct CourseContextExtensions {
    template <class T>
    static T* GetParentOf(ICourseContext* context) {
        for (ICourseContext* node = context; node; node = node->Parent())
            if (auto* found = dynamic_cast<T*>(node))
                return found;
        throw Engine::InvalidOperationError("The node has no enclosing node of the kind asked for");
    }
    static CurriculumCourse* GetCourse(ICourseContext* context) {
        return GetParentOf<CurriculumCourse>(context);
    }
    static Level* GetLevel(ICourseContext* context) { return GetParentOf<Level>(context); }
};

/// The nodes the level selection shows.
struct LessonCollectionNode {
    Data::DocumentID Guid;
    std::string Title;
    std::string GuideUrl;
    std::string BookGuideSummary;
    std::function<Engine::Ref<Engine::Object>()> LoadThumbnail;
    int32_t LevelIndex = 0;
    std::vector<Engine::Ref<ClassroomLesson>> Lessons;
    bool UseClassroomAtHomeLessonIcon = false;
};

struct CourseNode {
    Data::DocumentID Id;
    std::string Name;
    std::optional<std::vector<CourseNode>> SubNodes;
    std::optional<LessonCollectionNode> LessonCollection;
    std::function<Engine::Ref<Engine::Object>()> LoadThumbnail;
};

/// The numbering of lessons and the walks over a course's tree. The mapping of a class's
/// history back to its lessons extends this in the teacher's platform, which knows the
/// teacher's courses.
namespace LessonExtensions {
/// The localised "TeacherPlatform/LessonCardTitle" with the 1-based position.
std::string GenerateLessonDisplayName(int lessonIndex);
/// Every level of the course, each before its sub-levels (pre-order).
std::vector<Engine::Ref<Level>> GetAllLevels(const CurriculumCourse& course);
/// The level, then every level beneath it, pre-order.
std::vector<Engine::Ref<Level>> GetAllLevels(const Engine::Ref<Level>& level);
/// Every lesson of the course; a level's own lessons come after those of its sub-levels.
std::vector<Engine::Ref<ClassroomLesson>> GetAllLessons(const CurriculumCourse& course);
std::vector<Engine::Ref<ClassroomLesson>> GetAllLessons(const Level& level);
/// The first level beneath the course's top levels that satisfies `searchClause`; the top
/// levels themselves are not tested.
Engine::Ref<Level> SearchForLevel(const CurriculumCourse& course,
                                  const std::function<bool(const Level&)>& searchClause);
/// The first level beneath `currentLevel`, depth first, that satisfies `searchClause`.
Engine::Ref<Level> FindMatchedLevel(const Level& currentLevel,
                                    const std::function<bool(const Level&)>& searchClause);
/// A level beneath `currentLevel` whose own lessons hold `lessonToMatch`: of the direct
/// sub-levels that hold it the last wins; a deeper one only when found before any of them.
Engine::Ref<Level> FindMatchedLevel(const Level& currentLevel, const CurriculumLesson& lessonToMatch);
} // namespace LessonExtensions

} // namespace Client::Teacher
