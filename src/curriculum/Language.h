#pragma once

#include "framework/text/Language.h"

namespace Orvane::Curriculum::Data {

/// The documents key their interface texts by the interface language and their content texts by
/// the taught variety of English: the same two axes the localisation layer names.
using ::Tech::Localisation::Language;
using ::Tech::Localisation::TeachingCulture;

} // namespace Orvane::Curriculum::Data
