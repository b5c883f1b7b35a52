/*
 * Keeps one language, teaching culture and text source for the whole program behind static
 * methods, all in a single State reached through GetState. The first access also registers a reset
 * that restores the English defaults. Text asks the installed source if there is one and the
 * built-in table otherwise.
 */
#include "curriculum/CurriculumLocale.h"

#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"

#include <unordered_map>

namespace Orvane::Curriculum::Data {

namespace {
struct State {
    Language language = Language::English;
    TeachingCulture culture = TeachingCulture::EnglishUk;
    CurriculumLocale::TextSource source;
    Engine::Event<TeachingCulture> cultureSet;
};

State& GetState() {
    static State state;
    static const bool registered = [] {
        Engine::StaticReset::Register("CurriculumLocale", [] {
            State& s = GetState();
            s.language = Language::English;
            s.culture = TeachingCulture::EnglishUk;
            s.source = nullptr;
            // Drops the subscribers too, so they have to subscribe again after a reset.
            s.cultureSet.Clear();
        });
        return true;
    }();
    (void)registered;
    return state;
}

/// English texts of the keys that curriculum objects format, for runs without a table.
const std::unordered_map<std::string_view, std::string_view>& BuiltInTexts() {
    static const std::unordered_map<std::string_view, std::string_view> texts = {
        {"TeacherPlatform/LessonCardTitle", "Lesson {0}"},
        {"DIYLessons/InfoPopup/SuitableFor", "Suitable for"},
        {"DIYLessons/InfoPopup/Materials", "Materials"},
        {"DIYLessons/InfoPopup/Instructions", "Instructions"},
        {"DIYLessons/InfoPopup/Procedure", "Procedure"},
        {"DIYLessons/InfoPopup/Tips", "Tips"},
    };
    return texts;
}
} // namespace

Language CurriculumLocale::CurrentLanguage() { return GetState().language; }
TeachingCulture CurriculumLocale::CurrentTeachingCulture() { return GetState().culture; }
void CurriculumLocale::SetLanguage(Language language) { GetState().language = language; }

void CurriculumLocale::SetTeachingCulture(TeachingCulture culture) {
    // Stored before the event is raised, so a handler that calls CurrentTeachingCulture already
    // sees the new value.
    GetState().culture = culture;
    GetState().cultureSet.Raise(culture);
}

Engine::Event<TeachingCulture>& CurriculumLocale::TeachingCultureSet() { return GetState().cultureSet; }

std::string CurriculumLocale::Text(std::string_view key) {
    // An installed source answers alone: a key it lacks does not fall back to the built-in texts.
    // Setting an empty source brings those back.
    if (GetState().source)
        return GetState().source(key);
    auto found = BuiltInTexts().find(key);
    if (found == BuiltInTexts().end())
        throw Engine::InvalidArgumentError("No localised text for the key " + std::string(key));
    return std::string(found->second);
}

void CurriculumLocale::SetTextSource(TextSource source) { GetState().source = std::move(source); }

} // namespace Orvane::Curriculum::Data
