#pragma once
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Classroom::Curriculum {

/// A lesson of the classroom curriculum with its entries.
class CurriculumLesson : public Objects::CurriculumObject {
public:
    std::vector<Engine::Ref<CurriculumLessonEntry>> LessonEntries;
    std::string DisplayName;
    std::string FullDisplayName;
    std::string LanguageFocus;
    std::string Materials;
    std::string StoryInstructions;
    std::string LessonObjective;
    /// Entries without a usable activity, or that fail to load, are dropped silently.
    void Initialize(const Docs::LessonDocument& document);
};

/// A level of a classroom course: lessons and sub-levels.
class CurriculumLevel : public Objects::CurriculumObject {
public:
    std::string DisplayName;
    std::string BookGuideSummary;
    std::vector<Engine::Ref<CurriculumLesson>> Lessons;
    std::vector<Engine::Ref<CurriculumLevel>> SubLevels;
    Engine::Ref<Objects::CurriculumIcon> Icon;
    /// Throws Engine::Error "Null Sublevel provided as part of {0}" for an absent sub-level link.
    void Initialize(const Docs::LevelDocument& levelDocument);
};

} // namespace Client::Classroom::Curriculum
