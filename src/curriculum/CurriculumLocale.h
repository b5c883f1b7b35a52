#pragma once
#include "curriculum/Language.h"
#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <string_view>

namespace Orvane::Curriculum::Data {

/// The interface language and teaching culture that curriculum objects resolve their texts
/// with, and the look-up of localised interface texts by key.
///
/// The application's localisation owns the real choice; it mirrors its state here with
/// SetLanguage/SetTeachingCulture and installs its table with SetTextSource. Until then the
/// built-in English texts of the keys the curriculum uses answer.
class CurriculumLocale {
public:
    using TextSource = std::function<std::string(std::string_view key)>;

    static Language CurrentLanguage();
    static TeachingCulture CurrentTeachingCulture();
    static void SetLanguage(Language language);
    /// Stores the culture, then raises TeachingCultureSet even when it did not change.
    static void SetTeachingCulture(TeachingCulture culture);

    /// Raised after the teaching culture was set.
    static Engine::Event<TeachingCulture>& TeachingCultureSet();

    /// The localised interface text of `key`; throws InvalidArgumentError for an unknown key.
    static std::string Text(std::string_view key);
    static void SetTextSource(TextSource source);
};

} // namespace Orvane::Curriculum::Data
