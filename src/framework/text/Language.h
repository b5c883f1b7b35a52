#pragma once

#include "framework/text/CultureInfo.h"

#include "engine/core/Enum.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Tech::Localisation {

/// The interface language. The values are stored; never renumber them.
enum class Language : int32_t {
    Chinese = 0,
    English = 1,
    Japanese = 2,
    Vietnamese = 3,
    Russian = 4,
    Spanish = 5,
    Ukrainian = 6,
    Korean = 7,
    EnglishUs = 8,
    Thai = 9,
};
BOOST_DESCRIBE_ENUM(Language, Chinese, English, Japanese, Vietnamese, Russian, Spanish, Ukrainian, Korean,
                    EnglishUs, Thai)

/// The variety of English taught. There is no member with value 0.
enum class TeachingCulture : int32_t { EnglishUk = 1, EnglishUs = 2 };
BOOST_DESCRIBE_ENUM(TeachingCulture, EnglishUk, EnglishUs)

/// Codes and names of both language axes. Values outside Language fall back to English.
class LanguageExtensionsShared {
public:
    /// "en-GB", "zh-CN"...: also the name of the language's localisation table.
    static std::string GetLanguageCode(Language language);
    /// The two-letter code: "en" for both Englishes.
    static std::string GetMiniLanguageCode(Language language);
    static std::string GetShortName(Language language);
    /// The language's own name for itself, as the language choosers show it.
    static std::string GetCultureName(Language language);
    static bool HasPrismicData(Language language);
    static CultureInfo ToCultureInfo(Language language);

    /// A value other than EnglishUk or EnglishUs is an error.
    static std::string GetCultureCode(TeachingCulture culture);
    static std::string GetCultureName(TeachingCulture culture);
    static CultureInfo ToCultureInfo(TeachingCulture culture);

    /// The first language whose code equals the culture's name exactly; none is an error.
    static Language ToLanguage(const CultureInfo& culture);
    /// The English possessive for the Englishes, the name unchanged otherwise.
    static std::string GetNamePossessive(std::string_view name, Language language);
};

} // namespace Tech::Localisation
