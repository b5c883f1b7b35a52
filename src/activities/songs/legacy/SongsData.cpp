/*
 * Keeps one process-wide pair of tables, the song variants and each song's parameter item lists,
 * and converts them to and from a binary form. Loading goes from bytes through a reader into
 * temporary tables, which replace the shared ones at the end; saving walks the shared tables and
 * writes the same fields in the same order. The lookups search those tables directly, so they
 * answer from whatever the last successful load or clear left there. References and pointers they
 * hand out point into the tables and must not be kept across another load or a clear.
 */
#include "activities/songs/legacy/SongsData.h"

#include "assets/Activities.h"

#include "framework/assets/AssetNames.h"
#include "framework/assets/TextAssetReader.h"
#include "framework/flow/Future.h"
#include "framework/general/Rand.h"

#include "engine/core/BinaryRecord.h"
#include "engine/core/Errors.h"
#include "engine/core/StaticReset.h"
#include "engine/text/Utf8.h"

namespace Client::Activities::Songs::Legacy {

namespace {

constexpr std::string_view Subject = "The song store";

struct Tables {
    std::vector<LegacySongSerializableChunk> Chunks;
    Data::ParameterTable Parameters;
};

Tables& State() {
    // The song store as read from its file: content, the same for every run.
    static Tables tables = [] {
        // The initialiser runs once, on the first use of the store, so the reset hook is
        // registered a single time however often the tables are asked for.
        Engine::StaticReset::Register("Songs.Legacy.Data", [] { Data::Clear(); });
        return Tables{};
    }();
    return tables;
}

/// Texts are UTF-8; malformed bytes read as U+FFFD.
std::string ReadText(Engine::BinaryReader& reader, std::string_view field) {
    // Decoding and encoding again replaces malformed bytes before the text is stored, so names
    // compared later are well-formed UTF-8.
    return Engine::Text::EncodeUtf8(Engine::Text::DecodeUtf8(reader.Text(field)));
}

int32_t ReadCount(Engine::BinaryReader& reader, std::string_view field) {
    int32_t count = reader.Int32(field);
    // The count is a signed 32-bit value and drives a loop; a negative one would otherwise run it
    // zero times and pass for an empty table. Zero itself is accepted.
    if (count < 0)
        throw Engine::InvalidOperationError(std::string(Subject) + " has a negative " + std::string(field) +
                                            " (" + std::to_string(count) + ")");
    return count;
}

// The six texts follow each other with no count before them, so an unused place must still be
// present in the file as an empty text.
LegacySongSerializableChunk::Items ReadItems(Engine::BinaryReader& reader, std::string_view field) {
    LegacySongSerializableChunk::Items items;
    for (auto& item : items)
        item = ReadText(reader, field);
    return items;
}

// Works on a copy and keeps positions: the item at index 2 stays at index 2, which matters because
// the order is the verse order.
LegacySongSerializableChunk::Items NamedItems(const LegacySongSerializableChunk::Items& items) {
    LegacySongSerializableChunk::Items named;
    for (size_t i = 0; i < items.size(); ++i)
        named[i] = LegacySongSerializableChunk::ItemName(items[i]);
    return named;
}

} // namespace

// Both Load and Create end here, so items from the file and from an authoring row get the same
// identifier form. The other fields are stored as given.
LegacySongSerializableChunk::LegacySongSerializableChunk(int32_t id, Engine::Guid guid, std::string name,
                                                         std::string song, std::string param1,
                                                         const Items& items1, std::string param2,
                                                         const Items& items2, std::string param3,
                                                         const Items& items3)
    : ID(id), Guid(guid), Name(std::move(name)), Song(std::move(song)), Param1(std::move(param1)),
      Item1(NamedItems(items1)), Param2(std::move(param2)), Item2(NamedItems(items2)),
      Param3(std::move(param3)), Item3(NamedItems(items3)) {}

// Positions count from 0 while the member names count from 1: Param(0) is Param1 and Param(2) is
// Param3. Save relies on this to write the three in a loop.
const std::string& LegacySongSerializableChunk::Param(int index) const {
    switch (index) {
    case 0: return Param1;
    case 1: return Param2;
    case 2: return Param3;
    }
    throw Engine::InvalidArgumentError("A song variant has parameters 0 to 2, not " + std::to_string(index));
}

const LegacySongSerializableChunk::Items& LegacySongSerializableChunk::ItemsOf(int index) const {
    switch (index) {
    case 0: return Item1;
    case 1: return Item2;
    case 2: return Item3;
    }
    throw Engine::InvalidArgumentError("A song variant has parameters 0 to 2, not " + std::to_string(index));
}

std::string LegacySongSerializableChunk::ItemName(std::string_view item) {
    // The wildcard and the empty text skip the sanitiser, because both carry a meaning of their
    // own and must not be turned into a member name.
    if (item == "*" || item.empty())
        return std::string(item);
    return Tech::General::AssetHelper::SanitizeMemberName(item);
}

LegacySongSerializableChunk LegacySongSerializableChunk::Load(Engine::BinaryReader& reader) {
    // Each field is read into a local first, because the evaluation order of function arguments is
    // unspecified and the reader must advance in file order. A record has 25 fields: four leading
    // ones, then three parameters of one name and six items each (4 + 3 * 7).
    int32_t id = reader.Int32("ID");
    std::string guidText = ReadText(reader, "Guid");
    auto guid = Engine::Guid::Parse(guidText);
    if (!guid)
        throw Engine::InvalidOperationError(std::string(Subject) + " has a malformed GUID \"" + guidText +
                                            "\" in record " + std::to_string(id));
    std::string name = ReadText(reader, "Name");
    std::string song = ReadText(reader, "Song");
    std::string param1 = ReadText(reader, "Param1");
    Items items1 = ReadItems(reader, "Item1");
    std::string param2 = ReadText(reader, "Param2");
    Items items2 = ReadItems(reader, "Item2");
    std::string param3 = ReadText(reader, "Param3");
    Items items3 = ReadItems(reader, "Item3");
    return LegacySongSerializableChunk(id, *guid, std::move(name), std::move(song), std::move(param1), items1,
                                       std::move(param2), items2, std::move(param3), items3);
}

// Must mirror Load field by field, since only the order tells the fields apart. The GUID goes out
// as text, and each parameter name comes directly before its own six items.
void LegacySongSerializableChunk::Save(Engine::BinaryWriter& writer) const {
    writer.Int32(ID);
    writer.Text(Guid.ToString());
    writer.Text(Name);
    writer.Text(Song);
    for (int k = 0; k < NumParams; ++k) {
        writer.Text(Param(k));
        for (const auto& item : ItemsOf(k))
            writer.Text(item);
    }
}

// Inside this class the name Data means the nested row of the authoring sheet, not the store class
// of the same name that follows it in the namespace.
LegacySongSerializableChunk LegacySongSerializableChunk::Create(const Data& row) {
    auto guid = Engine::Guid::Parse(row.Guid);
    if (!guid)
        throw Engine::InvalidArgumentError("The song row " + std::to_string(row.ID) +
                                           " has a malformed GUID \"" + row.Guid + "\"");
    return LegacySongSerializableChunk(row.ID, *guid, row.Name, row.Song, row.Params[0], row.ParamItems[0],
                                       row.Params[1], row.ParamItems[1], row.Params[2], row.ParamItems[2]);
}

// The reference stays bound to the shared vector, but its elements are replaced by Load and
// removed by Clear.
const std::vector<LegacySongSerializableChunk>& Data::ChunkMaster() { return State().Chunks; }
const Data::ParameterTable& Data::Parameters() { return State().Parameters; }

void Data::Clear() {
    State().Chunks.clear();
    State().Parameters.Clear();
}

Engine::Ref<Tech::Flow::Future<bool>> Data::LoadAsync(Tech::Vexel::AssetOwner& scope) {
    return Tech::Vexel::Assets::ReadTextAssetAsync<bool>(Client::Assets::Activities::Songs::SongsData, &scope,
                                                         "Load SongsData",
                                                         [](const Engine::TextAsset& asset) {
                                                             // The result true is reached only if Load returns
                                                             // normally; an exception leaves this callback before
                                                             // it.
                                                             Load(asset.Bytes());
                                                             return true;
                                                         });
}

void Data::Load(std::string_view bytes) {
    Engine::BinaryReader reader(bytes, std::string(Subject));
    // Both tables are read aside and replace the loaded ones only once the whole file has
    // been read, and the lists grow as records arrive, so a wrong count cannot reserve memory.
    Tables read;
    int32_t chunks = ReadCount(reader, "chunk count");
    for (int32_t i = 0; i < chunks; ++i)
        read.Chunks.push_back(LegacySongSerializableChunk::Load(reader));
    // The second table nests three counts: songs, parameters in a song, items in a parameter. Each
    // count comes directly before its entries, and item names are stored as read, without passing
    // through ItemName.
    int32_t songs = ReadCount(reader, "song count");
    for (int32_t s = 0; s < songs; ++s) {
        std::string song = ReadText(reader, "song name");
        Engine::OrderedMap<std::string, std::vector<std::string>> parameters;
        int32_t count = ReadCount(reader, "parameter count");
        for (int32_t p = 0; p < count; ++p) {
            std::string parameter = ReadText(reader, "parameter name");
            std::vector<std::string> items;
            int32_t itemCount = ReadCount(reader, "item count");
            for (int32_t n = 0; n < itemCount; ++n)
                items.push_back(ReadText(reader, "item name"));
            parameters.Set(parameter, std::move(items));
        }
        read.Parameters.Set(song, std::move(parameters));
    }
    State() = std::move(read);
}

// Writes the layout Load reads: the variant count and records, then the song count and the nested
// lists. With both tables empty the result holds just the two zero counts.
std::vector<uint8_t> Data::Save() {
    Engine::BinaryWriter writer;
    writer.Int32(static_cast<int32_t>(ChunkMaster().size()));
    for (const auto& chunk : ChunkMaster())
        chunk.Save(writer);
    writer.Int32(static_cast<int32_t>(Parameters().Size()));
    for (const auto& [song, parameters] : Parameters()) {
        writer.Text(song);
        writer.Int32(static_cast<int32_t>(parameters.Size()));
        for (const auto& [parameter, items] : parameters) {
            writer.Text(parameter);
            writer.Int32(static_cast<int32_t>(items.size()));
            for (const auto& item : items)
                writer.Text(item);
        }
    }
    return writer.Take();
}

// A linear search in file order; if two variants share a GUID the first one wins. The result is
// null when none matches, so callers must check it.
const LegacySongSerializableChunk* Data::GetSongData(const Engine::Guid& songId) {
    for (const auto& chunk : ChunkMaster())
        if (chunk.Guid == songId)
            return &chunk;
    return nullptr;
}

// Returns the stored list itself, not a copy. An unknown song and an unknown parameter give
// different errors, so the message shows which of the two names failed.
const std::vector<std::string>& Data::ItemList(std::string_view song, std::string_view param) {
    const auto* parameters = Parameters().Find(std::string(song));
    if (!parameters)
        throw Engine::InvalidArgumentError("The song store has no song " + std::string(song));
    const auto* items = parameters->Find(std::string(param));
    if (!items)
        throw Engine::InvalidArgumentError("The song " + std::string(song) + " has no parameter " +
                                           std::string(param));
    return *items;
}

int Data::GetParameterItemID(std::string_view song, std::string_view param, std::string_view item) {
    const auto& items = ItemList(song, param);
    // For the list Cat, Dog the item Dog sits at index 1 and gives 2, and Cow gives 0. The
    // comparison is exact, and a repeated item gives its first position.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == item)
            return static_cast<int>(i) + 1;
    return 0;
}

std::string Data::GetRandomItem(std::string_view song, std::string_view param,
                                const std::vector<std::string>& exclude) {
    // Exclusion is by exact text. An item listed twice stays in twice, and the order of the list
    // is kept.
    std::vector<std::string> allowed;
    for (const auto& item : ItemList(song, param))
        if (std::find(exclude.begin(), exclude.end(), item) == exclude.end())
            allowed.push_back(item);
    return Tech::General::Rand::RandomItem(allowed, {});
}

} // namespace Client::Activities::Songs::Legacy
