/*
 * Turns a curriculum language check into the data the game runs on, and registers the maker that
 * does this for lesson entries. The constructor taking a language check does the copying; the one
 * taking a general object checks its type and delegates to it, and the one taking words always
 * throws.
 */
#include "activities/languagecheck/LanguageCheckGame.h"
#include "activities/ActivityDataInterfaces.h"

#include "activities/languagecheck/LanguageCheckActivity.h"

#include "teacher/curriculum/ClassroomActivity.h"
#include "teacher/curriculum/CurriculumLessonEntry.h"

namespace Client::Activities::DigitalActivities::LanguageCheck {

namespace {
using Entities::ActivityLauncher::NotImplementedError;
} // namespace

// The vector of pages is copied, but it holds references, so the page objects are shared with the
// source.
LanguageCheckActivityData::LanguageCheckActivityData(
    const Classroom::Curriculum::CurriculumLanguageCheck& source)
    : ActivityData(source.ID.ToString()), BackgroundScene(source.BackgroundScene), Pages(source.Pages) {
    DisplayName = source.GetDisplayName().value_or("Language Check");
}

LanguageCheckActivityData::LanguageCheckActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object)
    : LanguageCheckActivityData([&]() -> const Classroom::Curriculum::CurriculumLanguageCheck& {
          // This runs while the delegated constructor's argument is evaluated, so a null or wrong
          // object throws before any member is built.
          auto* check = dynamic_cast<const Classroom::Curriculum::CurriculumLanguageCheck*>(object.Get());
          if (!check)
              throw NotImplementedError("A language check is made of a language check's pages");
          return *check;
      }()) {}

LanguageCheckActivityData::LanguageCheckActivityData(const ElementList&) {
    throw NotImplementedError("A language check is made of a language check's pages, not of words");
}

void LanguageCheckGame::RegisterDataMakers() {
    Classroom::Curriculum::ActivityDataMakers::Register(
        "LanguageCheckActivityData", [](const Engine::Ref<Engine::Object>& source, bool) {
            // An object of another kind gives an empty reference here, where the constructor above
            // would throw, so the caller has to test the result.
            auto check = Engine::Cast<Classroom::Curriculum::CurriculumLanguageCheck>(source);
            return check ? Engine::Ref<Engine::Object>(Engine::New<LanguageCheckActivityData>(*check))
                         : Engine::Ref<Engine::Object>();
        });
}

// Games and loaders ask for its content by the names of its kind.
static_assert(ILanguageCheckPages<LanguageCheckActivityData>);

} // namespace Client::Activities::DigitalActivities::LanguageCheck

WRENFOLD_GAME(languagecheck, Client::Activities::DigitalActivities::LanguageCheck::LanguageCheckGame)
