#pragma once

#include "activities/songs/new/SongVariantData.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Client::Activities::Songs {

/// The player of a baked song scene. What a variant sings is settled before it plays: random
/// items become options of their parameters, and an item is told to the song event as its
/// option's place.
class SongPlayer {
public:
    using ParameterInfos = std::map<std::string, FMODParameterInfo, std::less<>>;

    /// Replaces, in place, every item that begins with "*" by an option of its parameter drawn
    /// from the options the item allows; the asset key follows the option.
    static void EnsureValidParameters(SongVariantData& songVariantData,
                                      const std::vector<FMODParameterInfo>& fmodParameterInfo);
    /// The option places (from 0) that a random item allows: "*" alone allows every option;
    /// "*[1-3|5]" lists 1-based options and ranges. A malformed list is an error naming it.
    static std::vector<int> GetPossibleItemIndices(std::string_view vocabItem, int optionsCount);
    /// The 1-based place of the parameter's option named `fmodValue`; 1 when it has none.
    static float ConvertFMODStringToFloat(const ParameterInfos& infos, std::string_view parameterName,
                                          std::string_view fmodValue);
};

} // namespace Client::Activities::Songs
