#pragma once

#include "services/models/Enums.h"

#include <cstdint>
#include <string>

namespace Client::Extensions {

using Orvane::Wrenfold::Shared::AgeGroup;

/// The texts and ages the classroom edition shows for a class's age groups. The youngest group
/// is AgeGroup4 (2 to 3), the oldest AgeGroup3 (5 to 6).
class AgeGroupExtension {
public:
    static std::string UserFriendlyString(AgeGroup group);
    static std::string ToLevelString(AgeGroup group);
    static AgeGroup GetLowest(AgeGroup group);
    static AgeGroup GetHighest(AgeGroup group);
    static int GetOrderRank(AgeGroup group);
    static int GetLowerAge(AgeGroup group);
    static int GetUpperAge(AgeGroup group);
    static std::string GetNumberRange(AgeGroup group);
    /// The enumeration's own text of a value: a name, or the names of its flags joined by ", ".
    static std::string Name(AgeGroup group);
};

} // namespace Client::Extensions
