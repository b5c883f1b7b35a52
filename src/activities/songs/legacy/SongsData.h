#pragma once

#include "engine/core/Guid.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class BinaryReader;
class BinaryWriter;
} // namespace Engine

namespace Tech::Flow {
template <class T>
class Future;
}

namespace Tech::Vexel {
class AssetOwner;
}

namespace Client::Activities::Songs::Legacy {

/// One variant of a legacy song: the song and up to three music-event parameters, each with
/// the six items its verses sing, in verse order. Items are held in their identifier form.
struct LegacySongSerializableChunk {
    static constexpr int NumItems = 6;
    static constexpr int NumParams = 3;
    using Items = std::array<std::string, NumItems>;

    /// A row of the authoring sheet, every field as text but the number.
    struct Data {
        int32_t ID = 0;
        std::string Guid, Name, Song;
        std::array<std::string, NumParams> Params;
        std::array<Items, NumParams> ParamItems;
    };

    int32_t ID = 0;
    Engine::Guid Guid;
    std::string Name;
    std::string Song;
    std::string Param1;
    Items Item1;
    std::string Param2;
    Items Item2;
    std::string Param3;
    Items Item3;

    LegacySongSerializableChunk() = default;
    /// Takes every field in table order; the items pass through `ItemName`.
    LegacySongSerializableChunk(int32_t id, Engine::Guid guid, std::string name, std::string song,
                                std::string param1, const Items& items1, std::string param2,
                                const Items& items2, std::string param3, const Items& items3);

    /// The parameter of position 0 to 2 and its items.
    const std::string& Param(int index) const;
    const Items& ItemsOf(int index) const;

    static LegacySongSerializableChunk Load(Engine::BinaryReader& reader);
    void Save(Engine::BinaryWriter& writer) const;
    /// A malformed GUID text is an error.
    static LegacySongSerializableChunk Create(const Data& row);

    /// "*" (any item) stays; any other item becomes its asset-member form ("3 cats" is N3Cats).
    static std::string ItemName(std::string_view item);
};

/// The store of legacy song variants and, for each song, the ordered item lists of its
/// music-event parameters: an item's position from 1 is the value that sings it. Loaded
/// once for the songs activity and shared by every run.
class Data {
public:
    /// Song name -> parameter name -> items.
    using ParameterTable =
        Engine::OrderedMap<std::string, Engine::OrderedMap<std::string, std::vector<std::string>>>;

    static constexpr std::string_view SheetName = "MASTER";

    static const std::vector<LegacySongSerializableChunk>& ChunkMaster();
    static const ParameterTable& Parameters();

    /// Loads the store asset within `scope`; the future is true once both tables are filled and
    /// false, with the error logged, when the asset is missing or cannot be read. It always ends.
    static Engine::Ref<Tech::Flow::Future<bool>> LoadAsync(Tech::Vexel::AssetOwner& scope);
    /// Fills both tables from the file's bytes. On an error both tables keep what they held.
    static void Load(std::string_view bytes);
    static std::vector<uint8_t> Save();

    static const LegacySongSerializableChunk* GetSongData(const Engine::Guid& songId);
    /// 1 + the item's position in the parameter's list, 0 when absent; a song or parameter
    /// without a list is an error.
    static int GetParameterItemID(std::string_view song, std::string_view param, std::string_view item);
    static std::string GetRandomItem(std::string_view song, std::string_view param,
                                     const std::vector<std::string>& exclude);

    /// Empties both tables.
    static void Clear();

private:
    static const std::vector<std::string>& ItemList(std::string_view song, std::string_view param);
};

} // namespace Client::Activities::Songs::Legacy
