#pragma once

#include "framework/text/Language.h"

#include <string>
#include <string_view>
#include <vector>

namespace Client::Screens::SetupFlow {

/// The sign-in panel's title for the users of one country.
struct RegionLocalisationMapping {
    std::string CountryCode;
    std::string LocalisationKey;
};

/// A country whose children learn one English without being asked.
struct RegionCurriculumCultureMapping {
    std::string CountryCode;
    Tech::Localisation::TeachingCulture TeachingCulture = Tech::Localisation::TeachingCulture::EnglishUk;
};

/// The authored tables of the first-run flow, read from a JSON asset:
/// {"AuthPromptLocalisationMapping": [{"CountryCode", "LocalisationKey"}],
///  "AutoSelectTeachingCultureMapping": [{"CountryCode", "TeachingCulture": "EnglishUs"}]}.
struct SetupFlowSettings {
    std::vector<RegionLocalisationMapping> AuthPromptLocalisationMapping;
    std::vector<RegionCurriculumCultureMapping> AutoSelectTeachingCultureMapping;

    /// Fails with a message that names the entry for text that is not such a document.
    static SetupFlowSettings Parse(std::string_view json);
};

} // namespace Client::Screens::SetupFlow
