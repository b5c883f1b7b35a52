/*
 * Reads the table that says which assets stand for each item of a song, and keeps the latest one
 * in a single slot shared by the whole program. LoadVexelAsync turns a song into the name of an
 * asset enumeration, reads the file behind it and passes the bytes to LoadFromStream. That reads
 * the items, then the tags, then the song's name, and the nested Load methods take their fields
 * from the same reader, so the order of the reads is the file's format.
 */
#include "activities/songs/new/SongItemMappings.h"

#include "framework/assets/TextAssetReader.h"
#include "framework/flow/Future.h"
#include "framework/general/EnumUtil.h"
#include "framework/general/Log.h"

#include "engine/core/BinaryRecord.h"
#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/StaticReset.h"

namespace Client::Activities::Songs {

namespace {

constexpr std::string_view Subject = "The song item mappings";

// The slot is created on first use, and the same initialiser registers its reset, so the
// registration happens once.
std::optional<SongVocabItemMappings>& Loaded() {
    // The mappings of the song loaded last: content read from its file, which a run reads and never writes.
    static std::optional<SongVocabItemMappings> loaded = [] {
        // The callback goes through Loaded() again, so it must run after this initialiser has
        // finished; running it inside would enter the static while it is still being built.
        Engine::StaticReset::Register("Songs.LoadedMappings",
                                      [] { SongVocabItemMappings::SetLoadedMappings({}); });
        return std::optional<SongVocabItemMappings>();
    }();
    return loaded;
}

} // namespace

std::string SongItemMapping::TypeName(SongItemType type) { return "Engine." + Engine::EnumName(type); }

// Undoes TypeName: "Engine.TextAsset" loses its first 7 characters, the length of "Engine.", and
// "TextAsset" is looked up. A name without the prefix gives none.
std::optional<SongItemType> SongItemMapping::TypeOf(std::string_view name) {
    if (!name.starts_with("Engine."))
        return std::nullopt;
    return Engine::TryParseEnum<SongItemType>(name.substr(7));
}

std::optional<SongItemMapping> SongItemMapping::Load(Engine::BinaryReader& reader) {
    SongItemMapping mapping;
    // All four texts are read before anything is checked, so a record that is dropped still leaves
    // the reader at the start of the next one.
    mapping.Tag = reader.Text("tag");
    std::string typeName = reader.Text("key type");
    std::string memberName = reader.Text("key member");
    std::string itemType = reader.Text("item type");
    // Files that name the older enumeration of the labels resolve to the current one.
    if (typeName.ends_with("LabelsAnim"))
        typeName += "Question";
    // A record may carry no key: a "null" or empty type, or a "null" member, leaves ItemAssetKey
    // empty and the record is still kept. Once both are named, failing to resolve them drops the
    // record.
    if (typeName != NullString && !typeName.empty() && memberName != NullString) {
        const Engine::EnumType* type = Engine::EnumRegistry::Find(typeName);
        if (!type) {
            Tech::General::Log::Error("#Songs#[Songs] Failed to find Item Enum Type with name: " + typeName);
            return std::nullopt;
        }
        Engine::EnumKey key;
        if (!Tech::General::EnumUtil::TryParse(*type, memberName, key)) {
            Tech::General::Log::Error("#Songs#[Songs] Failed to find ItemKey with name: " + memberName);
            return std::nullopt;
        }
        mapping.ItemAssetKey = key;
    }
    if (itemType != NullString)
        mapping.ItemType = TypeOf(itemType);
    return mapping;
}

SongVocabItemMapping SongVocabItemMapping::Load(Engine::BinaryReader& reader) {
    SongVocabItemMapping item;
    item.ItemName = reader.Text("item name");
    int32_t count = reader.Int32("mapping count");
    // A negative count would run the loop zero times and pass for an item without mappings, so it
    // is refused.
    if (count < 0)
        throw Engine::InvalidOperationError(std::string(Subject) + " have a negative mapping count");
    // Dropped records are skipped, so ItemMappings can end up shorter than the count in the file.
    for (int32_t i = 0; i < count; ++i)
        if (auto mapping = SongItemMapping::Load(reader))
            item.ItemMappings.push_back(std::move(*mapping));
    return item;
}

SongVocabItemMappings SongVocabItemMappings::LoadFromStream(std::string_view bytes) {
    Engine::BinaryReader reader(bytes, std::string(Subject));
    SongVocabItemMappings mappings;
    int32_t items = reader.Int32("item count");
    if (items < 0)
        throw Engine::InvalidOperationError(std::string(Subject) + " have a negative item count");
    for (int32_t i = 0; i < items; ++i) {
        std::string key = reader.Text("item key");
        auto item = SongVocabItemMapping::Load(reader);
        // Insert's second value is false when the key was there already, which makes a repeated
        // item an error.
        if (!mappings.Mappings.Insert(key, std::move(item)).second)
            throw Engine::InvalidOperationError(std::string(Subject) + " name the item " + key + " twice");
    }
    int32_t tags = reader.Int32("tag count");
    if (tags < 0)
        throw Engine::InvalidOperationError(std::string(Subject) + " have a negative tag count");
    for (int32_t i = 0; i < tags; ++i)
        mappings.AllTags.push_back(reader.Text("tag"));
    std::string song = reader.Text("song type");
    auto parsed = Engine::TryParseEnum<SongType>(song);
    if (!parsed)
        throw Engine::InvalidOperationError(std::string(Subject) + " are for \"" + song +
                                            "\", which is no song");
    mappings.Song = *parsed;
    return mappings;
}

Engine::Ref<Tech::Flow::Future<SongVocabItemMappings>>
SongVocabItemMappings::LoadVexelAsync(Tech::Vexel::AssetOwner& scope, SongType song) {
    // For SongType::Hello this gives "Client.Assets.Activities.SongsNew.Hello.Data"; the member
    // looked up in it is "SongItemMappings".
    std::string enumName = Engine::Format(UnformattedSongItemMappingsEnum, Engine::EnumName(song));
    const Engine::EnumType* type = Engine::EnumRegistry::Find(enumName);
    std::optional<int64_t> member = type ? type->ValueOf(Filename) : std::nullopt;
    if (!member) {
        Tech::General::Log::Error("#Songs#[Songs] There are no item mappings " + enumName + "." +
                                  std::string(Filename));
        // The caller gets a future here too, one that has already ended without a value, so it can
        // wait on it as on any other.
        auto none = Engine::New<Tech::Flow::Future<SongVocabItemMappings>>("Song item mappings");
        none->Delete();
        return none;
    }
    return Tech::Vexel::Assets::ReadTextAssetAsync<SongVocabItemMappings>(
        Engine::EnumKey(*type, *member), &scope, "The item mappings of " + Engine::EnumName(song),
        [](const Engine::TextAsset& asset) {
            // Parsing comes before the slot is written, so a file that throws leaves the earlier
            // mappings in place. The slot takes a copy, and is filled before this callback hands
            // the value on.
            auto mappings = LoadFromStream(asset.Bytes());
            SetLoadedMappings(mappings);
            return mappings;
        });
}

// The pointer leads into the shared slot itself, so it is good only until SetLoadedMappings next
// replaces or empties the contents.
const SongVocabItemMappings* SongVocabItemMappings::LoadedMappings() {
    return Loaded() ? &*Loaded() : nullptr;
}

void SongVocabItemMappings::SetLoadedMappings(std::optional<SongVocabItemMappings> mappings) {
    Loaded() = std::move(mappings);
}

} // namespace Client::Activities::Songs
