/*
 * Builds the teacher's course tree from a course document and provides the walks over it.
 * Initialize loads each level document into a temporary CurriculumLevel, from which Level copies
 * its texts and recursively creates its sub-levels, lessons and their activities. Ownership runs
 * downwards through Ref members, while levels and lessons point up through weak references that
 * Parent() follows. The LessonExtensions walks only read the tree, and their orders differ: a
 * level precedes its sub-levels, but its own lessons follow theirs.
 */
#include "teacher/curriculum/CurriculumCourse.h"

#include "curriculum/CurriculumLocale.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "teacher/curriculum/CurriculumLibraryCategory.h"

#include <algorithm>

namespace Client::Teacher {

namespace {
// ICourseContext does not derive from Engine::Object, so a cross-cast is needed to reach the base
// a weak reference can hold; Parent() casts back the same way. The reference is weak because the
// parent already owns the child, and a strong one would form a cycle that is never freed. A null
// parent gives an empty reference.
Engine::Weak<Engine::Object> WeakParent(ICourseContext* parent) {
    return Engine::Weak<Engine::Object>(dynamic_cast<Engine::Object*>(parent));
}

// Splits at '\n' only and keeps empty lines, so "a\n\nb" gives "a", "", "b". A '\r' before the
// newline stays at the end of its line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    for (char c : text) {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line has no newline to push it, so it is added here, even when empty: "" gives one
    // empty line, not none.
    lines.push_back(line);
    return lines;
}

// Returns a copy of the whole line, prefix included, so the result outlives a temporary list. The
// match is case-sensitive and must begin at the first character, so an indented line is not found.
std::optional<std::string> FirstLineStarting(const std::vector<std::string>& lines, std::string_view prefix) {
    for (const auto& line : lines)
        if (line.starts_with(prefix))
            return line;
    return std::nullopt;
}
} // namespace

std::string LessonExtensions::GenerateLessonDisplayName(int lessonIndex) {
    return Engine::Format(Data::CurriculumLocale::Text("TeacherPlatform/LessonCardTitle"), lessonIndex + 1);
}

std::vector<Engine::Ref<Level>> LessonExtensions::GetAllLevels(const Engine::Ref<Level>& level) {
    std::vector<Engine::Ref<Level>> levels;
    // This check also covers null sub-levels and null top levels, since both loops that call this
    // function pass their entries on untested.
    if (!level)
        return levels;
    // Adding the level before descending gives the pre-order: A with sub-levels B (holding C) and
    // D yields A, B, C, D.
    levels.push_back(level);
    for (const auto& sub : level->CurriculumSubLevels) {
        auto below = GetAllLevels(sub);
        levels.insert(levels.end(), below.begin(), below.end());
    }
    return levels;
}

std::vector<Engine::Ref<Level>> LessonExtensions::GetAllLevels(const CurriculumCourse& course) {
    std::vector<Engine::Ref<Level>> levels;
    for (const auto& level : course.Levels) {
        auto below = GetAllLevels(level);
        levels.insert(levels.end(), below.begin(), below.end());
    }
    return levels;
}

std::vector<Engine::Ref<ClassroomLesson>> LessonExtensions::GetAllLessons(const Level& level) {
    std::vector<Engine::Ref<ClassroomLesson>> lessons;
    for (const auto& sub : level.CurriculumSubLevels)
        if (sub) {
            auto below = GetAllLessons(*sub);
            lessons.insert(lessons.end(), below.begin(), below.end());
        }
    // Own lessons go last: a level with lesson X and a sub-level with Y and Z yields Y, Z, X.
    lessons.insert(lessons.end(), level.Lessons.begin(), level.Lessons.end());
    return lessons;
}

std::vector<Engine::Ref<ClassroomLesson>> LessonExtensions::GetAllLessons(const CurriculumCourse& course) {
    std::vector<Engine::Ref<ClassroomLesson>> lessons;
    for (const auto& level : course.Levels)
        if (level) {
            auto below = GetAllLessons(*level);
            lessons.insert(lessons.end(), below.begin(), below.end());
        }
    return lessons;
}

Engine::Ref<Level> LessonExtensions::FindMatchedLevel(const Level& currentLevel,
                                                      const std::function<bool(const Level&)>& searchClause) {
    for (const auto& sub : currentLevel.CurriculumSubLevels) {
        if (!sub)
            continue;
        // A sub-level is tested before its descendants, and its whole branch is searched before
        // the next sibling. If A1 beneath A and A's later sibling B both match, A1 is returned.
        // The level passed in is never tested itself.
        if (searchClause(*sub))
            return sub;
        if (auto below = FindMatchedLevel(*sub, searchClause))
            return below;
    }
    return nullptr;
}

Engine::Ref<Level> LessonExtensions::SearchForLevel(const CurriculumCourse& course,
                                                    const std::function<bool(const Level&)>& searchClause) {
    for (const auto& top : course.Levels)
        if (top)
            if (auto found = FindMatchedLevel(*top, searchClause))
                return found;
    return nullptr;
}

Engine::Ref<Level> LessonExtensions::FindMatchedLevel(const Level& currentLevel,
                                                      const CurriculumLesson& lessonToMatch) {
    Engine::Ref<Level> result;
    // A direct match does not end the loop, so a later sibling can replace it, but it does stop
    // any further descent. If A and C hold the lesson directly and B only in a sub-level, A is
    // recorded, B is not searched and C is returned. If B came first, the level beneath B would be
    // returned at once.
    for (const auto& sub : currentLevel.CurriculumSubLevels) {
        if (!sub)
            continue;
        // Lessons are compared by document ID, because the tree holds ClassroomLesson objects and
        // the argument is the CurriculumLesson they are built from.
        const bool holds = std::any_of(sub->Lessons.begin(), sub->Lessons.end(), [&](const auto& lesson) {
            return lesson && lesson->Id == lessonToMatch.ID;
        });
        if (holds) {
            result = sub;
            continue;
        }
        if (!result)
            if (auto below = FindMatchedLevel(*sub, lessonToMatch))
                return below;
    }
    return result;
}

ClassroomLesson::ClassroomLesson(const CurriculumLesson& curriculumLesson,
                                 Engine::Ref<Objects::CurriculumIcon> icon, ICourseContext* parent,
                                 std::string lessonDisplayName)
    : DisplayName(std::move(lessonDisplayName)), FullDisplayName(curriculumLesson.FullDisplayName),
      Guid(curriculumLesson.ID.ToGuid()), Id(curriculumLesson.ID),
      LanguageFocus(curriculumLesson.LanguageFocus), Materials(curriculumLesson.Materials),
      Icon(std::move(icon)), StoryInstructions(curriculumLesson.StoryInstructions),
      _parent(WeakParent(parent)) {
    // Entries and their activities are dereferenced unchecked. LessonEntryLoader keeps this valid
    // by throwing when an entry has no activity, so such an entry never joins the list.
    for (const auto& entry : curriculumLesson.LessonEntries) {
        auto contract = Engine::New<ActivityDataContract>(entry);
        const auto& activity = entry->ClassroomActivity;
        // Missing data is only reported. The activity is still added below, so DigitalActivities
        // keeps one element per entry, in entry order.
        if (activity->RequiresDataSource() && !contract->DatasourceValid())
            Engine::Diagnostics::Report(Engine::Severity::Error, "ClassroomLesson",
                                        " no activity data specified, but activitiy requires it: " +
                                            activity->Name + " lesson: " + Id.ToString());
        DigitalActivities.push_back(CreateLevelActivity(*activity, contract));
    }
}

Engine::Ref<ClassroomActivity>
ClassroomLesson::CreateLevelActivity(const ClassroomActivity& activity,
                                     Engine::Ref<ActivityDataContract> contract) {
    // A new object is made on each call, so two entries naming the same activity still get
    // separate contracts.
    return Engine::New<ClassroomActivity>(activity, std::move(contract), std::nullopt);
}

std::vector<std::string> ClassroomLesson::GetMaterialList() const {
    // Blank text has to be caught here, because Lines would return at least one blank line for it
    // and the list would not be empty.
    if (Materials.find_first_not_of(" \t\r\n") == std::string::npos)
        return {};
    return Lines(Materials);
}

// For materials "Glue\nVocab Flashcards: cat, dog" the result is "Vocab Flashcards: cat, dog",
// label included. Only the first such line counts, and blank materials give none.
std::optional<std::string> ClassroomLesson::GetFlashcards() const {
    return FirstLineStarting(GetMaterialList(), "Vocab Flashcards:");
}

std::optional<std::string> ClassroomLesson::GetPhonicCards() const {
    return FirstLineStarting(GetMaterialList(), "Phonemes:");
}

Level::Level(const CurriculumLevel& curriculumLevel, ICourseContext* parent)
    : Id(curriculumLevel.ID.ToGuid()), DisplayName(curriculumLevel.DisplayName), Name(curriculumLevel.Name),
      BookGuideSummary(curriculumLevel.BookGuideSummary), CurriculumIcon(curriculumLevel.Icon),
      _parent(WeakParent(parent)) {
    // The index restarts in each level, so every level's first lesson is numbered 1. The lessons
    // share this level's icon, which the initialiser list has already set.
    for (size_t i = 0; i < curriculumLevel.Lessons.size(); ++i)
        Lessons.push_back(
            Engine::New<ClassroomLesson>(*curriculumLevel.Lessons[i], CurriculumIcon, this,
                                         LessonExtensions::GenerateLessonDisplayName(static_cast<int>(i))));
    // The recursion ends at levels without sub-levels; each child gets this level as its parent.
    for (const auto& subLevel : curriculumLevel.SubLevels)
        CurriculumSubLevels.push_back(Engine::New<Level>(*subLevel, this));
}

std::string Level::ToString() const { return DisplayName + " - Client::Teacher::Level"; }

// Uses the same two fields as Equals, so equal levels hash alike; change both together. The
// product is formed before the XOR, as `*` binds tighter than `^`.
size_t Level::Hash() const noexcept {
    return std::hash<Data::DocumentID>()(Id) * 397 ^ std::hash<std::string>()(Name);
}

void CurriculumCourse::Initialize(const Data::Documents::CourseDocument& document) {
    ID = document.ID;
    DisplayName =
        Data::Translatables::TextOf(document.DisplayName, Data::CurriculumLocale::CurrentLanguage());
    Levels.clear();
    if (document.Levels)
        for (const auto& link : *document.Levels) {
            // A null link or one that yields no document is skipped. A null link among a level's
            // sub-levels, by contrast, makes CurriculumLevel::Initialize throw, and that error
            // passes out of this function.
            auto levelDocument = link ? link->Get() : Engine::Ref<Data::Documents::LevelDocument>();
            if (!levelDocument)
                continue;
            auto level = Engine::New<CurriculumLevel>();
            level->Initialize(*levelDocument);
            Levels.push_back(Engine::New<Level>(*level, this));
        }
    Icon = document.Icon ? Objects::CurriculumIcon::FromLink(document.Icon) : nullptr;
    if (document.Categories) {
        std::vector<Engine::Ref<CurriculumLibraryCategory>> categories;
        for (const auto& link : *document.Categories) {
            // Unlike a level, a category without a document is still added, uninitialised, so the
            // list keeps one element per link at the same position.
            auto category = Engine::New<CurriculumLibraryCategory>();
            if (auto categoryDocument = link ? link->Get() : nullptr)
                category->Initialize(*categoryDocument);
            categories.push_back(category);
        }
        // Assigned only once the list is complete, so an exception while loading leaves the
        // previous value. An empty document list gives an empty vector, which is distinct from an
        // absent one.
        Categories = std::move(categories);
    }
}

} // namespace Client::Teacher
