/*
 * Fills lessons and levels from their documents, going down through sub-levels recursively. A
 * level loads its lessons first, each passing its entries to LessonEntryLoader, and then its
 * sub-levels. Lists are cleared before being refilled, so loading again replaces them. Bad input
 * is handled by kind: an unusable entry or a lesson without a document is left out, while a null
 * sub-level link aborts the whole load.
 */
#include "teacher/curriculum/CurriculumLevel.h"

#include "curriculum/CurriculumLocale.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/Format.h"
#include "teacher/curriculum/ClassroomActivity.h"

namespace Client::Classroom::Curriculum {

namespace {
// The result is stored as a plain string, so after a change of language the objects keep the old
// text until they are initialised again.
std::string InInterfaceLanguage(const Docs::Text& text) {
    return Data::Translatables::TextOf(text, Data::CurriculumLocale::CurrentLanguage());
}
} // namespace

void CurriculumLesson::Initialize(const Docs::LessonDocument& document) {
    Name = document.GetName();
    ID = document.ID;
    DisplayName = InInterfaceLanguage(document.DisplayName);
    FullDisplayName = InInterfaceLanguage(document.FullDisplayName);
    LanguageFocus = InInterfaceLanguage(document.LanguageFocus);
    Materials = InInterfaceLanguage(document.Materials);
    StoryInstructions = InInterfaceLanguage(document.StoryInstructions);
    LessonObjective = InInterfaceLanguage(document.LessonObjective);
    // Must come before the early return, or a document without entries would leave the previous
    // ones in place.
    LessonEntries.clear();
    if (!document.LessonEntries)
        return;
    for (const auto& entry : *document.LessonEntries) {
        // Entries without a valid activity link are skipped silently. This check also lets the
        // handler below dereference entry.Activity.
        if (!entry.Activity || !entry.Activity->IsValid())
            continue;
        try {
            LessonEntries.push_back(LessonEntryLoader::GetCurriculumLessonEntry(entry));
        } catch (const std::exception& error) {
            // One entry that cannot be loaded does not stop the lesson, but it is not lost unseen.
            Engine::Diagnostics::Report(Engine::Severity::Warning, "LessonEntryLoader",
                                        Engine::Format("lesson \"{0}\" drops an entry of \"{1}\": {2}", Name,
                                                       entry.Activity->ID().ToString(), error.what()));
        }
    }
}

void CurriculumLevel::Initialize(const Docs::LevelDocument& levelDocument) {
    Name = levelDocument.GetName();
    ID = levelDocument.ID;
    Icon = levelDocument.Icon ? Objects::CurriculumIcon::FromLink(levelDocument.Icon) : nullptr;
    DisplayName = InInterfaceLanguage(levelDocument.DisplayName);
    BookGuideSummary = InInterfaceLanguage(levelDocument.BookGuideSummary);
    Lessons.clear();
    if (levelDocument.Lessons)
        for (const auto& link : *levelDocument.Lessons) {
            // Lesson numbers come from positions in Lessons, so a skipped link leaves no gap: of
            // three links with the second unresolved, the third is shown as lesson 2.
            auto lessonDocument = link ? link->Get() : Engine::Ref<Docs::LessonDocument>();
            if (!lessonDocument)
                continue;
            auto lesson = Engine::New<CurriculumLesson>();
            lesson->Initialize(*lessonDocument);
            Lessons.push_back(lesson);
        }
    SubLevels.clear();
    if (levelDocument.SubLevels)
        for (const auto& link : *levelDocument.SubLevels) {
            // A null link throws, whereas a link that yields no document is merely skipped below.
            // Nothing here catches the error, so it leaves through every enclosing level, with
            // this level's earlier sub-levels already added.
            if (!link)
                throw Engine::Error("Null Sublevel provided as part of " + Name);
            auto subDocument = link->Get();
            if (!subDocument)
                continue;
            auto level = Engine::New<CurriculumLevel>();
            // The recursion has no cycle check, so it relies on no level being reachable from its
            // own sub-levels.
            level->Initialize(*subDocument);
            SubLevels.push_back(level);
        }
}

} // namespace Client::Classroom::Curriculum
