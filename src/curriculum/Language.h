#pragma once
#include <boost/describe/enum.hpp>

namespace Orvane::Curriculum::Data {

/// The interface languages, keys of interface texts.
enum class Language {
    Chinese = 0,
    English = 1,
    Japanese = 2,
    Vietnamese = 3,
    Russian = 4,
    Spanish = 5,
    Ukrainian = 6,
    Korean = 7,
    EnglishUs = 8,
    Thai = 9
};
BOOST_DESCRIBE_ENUM(Language, Chinese, English, Japanese, Vietnamese, Russian, Spanish, Ukrainian, Korean,
                    EnglishUs, Thai)

/// The taught varieties of English, keys of content texts.
enum class TeachingCulture { EnglishUk = 1, EnglishUs = 2 };
BOOST_DESCRIBE_ENUM(TeachingCulture, EnglishUk, EnglishUs)

} // namespace Orvane::Curriculum::Data
