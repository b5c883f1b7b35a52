#pragma once

#include "activities/songs/new/SongVariantData.h"

#include "engine/core/Enum.h"
#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class BinaryReader;
}

namespace Client::Activities::Songs {

/// The kinds of asset an item stands for in a baked song scene.
enum class SongItemType : int32_t { Object, SceneObject, AnimationClip, TextAsset };
BOOST_DESCRIBE_ENUM(SongItemType, Object, SceneObject, AnimationClip, TextAsset)

/// One asset of one item, for the anchors, tracks or kids that carry its tag.
struct SongItemMapping {
    static constexpr std::string_view NullString = "null";

    std::string Tag;
    std::optional<Engine::EnumKey> ItemAssetKey;
    std::optional<SongItemType> ItemType;

    /// One record; none, with the error logged, when its key no longer resolves.
    static std::optional<SongItemMapping> Load(Engine::BinaryReader& reader);
    /// The name the file gives a kind of asset, and back.
    static std::string TypeName(SongItemType type);
    static std::optional<SongItemType> TypeOf(std::string_view name);
};

/// Every asset of one item.
struct SongVocabItemMapping {
    std::string ItemName;
    std::vector<SongItemMapping> ItemMappings;

    static SongVocabItemMapping Load(Engine::BinaryReader& reader);
};

/// What stands for each item of one song in its baked scene, read from the song's mappings file.
class SongVocabItemMappings {
public:
    static constexpr std::string_view Filename = "SongItemMappings";
    static constexpr std::string_view UnformattedSongItemMappingsEnum =
        "Client.Assets.Activities.SongsNew.{0}.Data";

    Engine::OrderedMap<std::string, SongVocabItemMapping> Mappings;
    std::vector<std::string> AllTags;
    SongType Song = SongType::Hello;

    /// A truncated file, a repeated item or an unknown song is an error.
    static SongVocabItemMappings LoadFromStream(std::string_view bytes);
    /// Loads the song's mappings into `scope`, keeps them as LoadedMappings and gives them; the
    /// future ends without a value, the error logged, when they cannot be read.
    static Engine::Ref<Tech::Flow::Future<SongVocabItemMappings>>
    LoadVexelAsync(Tech::Vexel::AssetOwner& scope, SongType song);

    /// The latest mappings loaded; none before the first load and after a reset.
    static const SongVocabItemMappings* LoadedMappings();
    static void SetLoadedMappings(std::optional<SongVocabItemMappings> mappings);
};

} // namespace Client::Activities::Songs
