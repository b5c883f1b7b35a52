#pragma once

#include "framework/general/Pair.h"

#include "engine/core/Guid.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::Flow {
template <class T>
class Future;
}

namespace Tech::Vexel {
class AssetOwner;
}

namespace Client::Activities::Songs {

/// The songs; those below Numbers are the older scripted shows.
enum class SongType : int32_t { Hello, OldMacdonald, Numbers, Question, YesNo };
BOOST_DESCRIBE_ENUM(SongType, Hello, OldMacdonald, Numbers, Question, YesNo)

/// One column of the sound-parameter sheet: a parameter and its options (name, asset key).
struct FMODParameterInfo {
    std::string FMODParameterName;
    std::vector<Tech::General::Pair<std::string, std::string>> FMODOptions;
};

class SongVariantData;

/// Every variant of the songs sheet, and the options of the song events' parameters.
struct AllSongVariantData {
    std::vector<SongVariantData> AllSongVariants;
    std::vector<FMODParameterInfo> FMODParameterInfo;
};

/// One playable variant of a song: which chunk it is, how many verses it sings and the
/// sound-event parameters that choose what each verse is about.
class SongVariantData {
public:
    static constexpr std::string_view UndefinedSongName = "Undefined";
    /// A song sings at most as many verses as the child chooses items.
    static constexpr int MaxVerses = 4;

    /// One sound-event parameter with its item for each of the six slots.
    struct Parameter {
        static constexpr int NumItems = 6;

        std::string Name;
        /// Parameters of one type are joined per slot.
        std::string ParameterType;
        std::array<std::string, NumItems> Items;
        std::array<std::string, NumItems> AssetKeys;

        /// Exactly six cells; "*" cells stay whole, the others are split by ProcessItemName.
        Parameter(std::string name, std::string parameterType, const std::vector<std::string>& items);
        /// "name | key": the name without trailing blanks, the key without leading ones; the
        /// key is the name when there is no "|".
        static void ProcessItemName(std::string_view itemData, std::string& itemName,
                                    std::string& assetKeyName);
    };

    Engine::Guid ChunkGuid;
    std::string Name;
    SongType Song = SongType::Hello;
    std::string Variant;
    int32_t NumVerses = 0;
    int32_t LearningLevel = 0;
    std::vector<Parameter> Parameters;

    /// Loads the songs sheet, then the parameter sheet, into `scope` and reads both; the future
    /// ends without a value, the error logged, when either is missing or malformed.
    static Engine::Ref<Tech::Flow::Future<AllSongVariantData>> LoadDataAsync(Tech::Vexel::AssetOwner& scope);
    /// Reads both sheets; a malformed line is an error naming it, and nothing is returned.
    static AllSongVariantData ParseCSVSheet(std::string_view masterSheetData,
                                            std::string_view fmodParameterSheetData);

    /// Per parameter type, the six slot items of its parameters joined by "_".
    Engine::OrderedMap<std::string, std::array<std::string, Parameter::NumItems>>
    GetObjectItemsDictionary() const;
    /// For each of the six slots, one name per parameter type.
    std::vector<std::vector<std::string>> GetObjectItemsForParameters() const;
};

} // namespace Client::Activities::Songs
