#pragma once

#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongVariantData.h"

#include "framework/flow/Flow.h"

#include "engine/core/Guid.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class PlayableDirector;
class Scene;
class SceneObject;
class TemplateReader;
} // namespace Engine

namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::Songs {

/// The anchors of one item tag: where the objects of a verse's item stand.
struct SongVariantItemData {
    std::string Tag;
    std::vector<Engine::Weak<Engine::SceneObject>> Anchors;
};

/// On a song's director: the anchors of each item tag of the song.
class SongVariantDataContainer : public Engine::Cloneable<SongVariantDataContainer, Engine::Component> {
public:
    std::vector<SongVariantItemData> SongItemData;

    static void Register();

protected:
    void Read(Engine::TemplateReader& reader) override;
};

/// How a track of the song's timeline follows the variant and the verse.
enum class TrackMode : int32_t { ObjectReplacement, DynamicAnimation, ChunkObject };
BOOST_DESCRIBE_ENUM(TrackMode, ObjectReplacement, DynamicAnimation, ChunkObject)

/// One track entry: the track, the item tag it follows and, for the variant's own set pieces,
/// which objects show for which variants.
struct TrackData {
    std::string Track;
    std::string ItemTag;
    TrackMode Mode = TrackMode::ObjectReplacement;
    int32_t DynamicItemIndex = 0;
    std::vector<Engine::Weak<Engine::SceneObject>> ChunkObjects;
    std::vector<std::vector<Engine::Guid>> ChunkGuids;
};

/// On a song's director: the tracks that follow the variant and the verse.
class SongPartCombineData : public Engine::Cloneable<SongPartCombineData, Engine::Component> {
public:
    std::vector<TrackData> ItemTrackData;

    static void Register();

protected:
    void Read(Engine::TemplateReader& reader) override;
};

/// Binds a loaded song scene for one variant: finds its fixed hierarchy, makes the objects of
/// each of the six items from the song's item mappings, shows the variant's set pieces and binds
/// the tracks to the objects of the item being sung.
class SongActivitySceneManager {
public:
    static constexpr std::string_view RootGOName = "Songs_Root";
    static constexpr std::string_view SongDirectorName = "Song Director";
    static constexpr std::string_view CameraContainerName = "CameraContainer";
    static constexpr std::string_view MouldExtension = ".mould";
    static constexpr std::string_view AnimationClipExtension = ".anim";
    static constexpr std::string_view CustomOutfitExtension = ".json";

    SongActivitySceneManager(Tech::Vexel::Scope& scope, Engine::Scene* songScene, SongType song,
                             std::vector<std::vector<std::string>> songItemNames, bool doLoad);

    /// The load routine; none when not loading on construction.
    Engine::Ref<Tech::Flow::Transient> Loading;
    /// Whether the loading could not read what the song needs (its mappings); the song cannot
    /// be played then.
    bool Failed() const noexcept { return _failed; }

    void Cleanup();
    Tech::Flow::Routine LoadAsync();
    Tech::Flow::Routine SetUpHierarchy(Engine::SceneObject* songDirectorGO);
    Tech::Flow::Routine CreateDynamicItemsAsync();

    /// Every direct child of the root but the director and the cameras.
    void ToggleAllObjectsActive(bool active);
    void ToggleChunkObjects(const Engine::Guid& chunkGuid);
    /// Binds each object-replacement track to its object of the item `dynamicItemID`.
    void UpdateDynamicObjectTrackBindings(int dynamicItemID);
    void SetAllDynamicItemsActive(bool active);
    /// Shows the objects of that item and hides the others.
    void SetDynamicItemsActive(int dynamicItemID);
    std::vector<Engine::SceneObject*> GetDynamicItems(int dynamicItemID) const;
    void DestroyAllDynamicItems();

    /// ".mould" for objects, ".anim" for clips, ".json" for texts; "" (logged) for none.
    static std::string_view GetSupportedTypeExtension(std::optional<SongItemType> type);

    Engine::PlayableDirector* Director() const;
    Engine::SceneObject* Root() const;

private:
    void AddVerseItemsForMapping(Engine::SceneObject& asset, const std::string& tag, int dynamicItemID);
    void Bind(const std::string& track, Engine::SceneObject& object);

    Tech::Vexel::Scope* _scope;
    Engine::Scene* _songScene;
    SongType _song;
    std::vector<std::vector<std::string>> _songItemNames;
    Engine::Weak<Engine::SceneObject> _root;
    Engine::Weak<Engine::SceneObject> _directorObject;
    /// Per item slot, tag -> the objects made for it.
    std::vector<std::map<std::string, std::vector<Engine::Weak<Engine::SceneObject>>>> _dynamicItems;
    std::vector<Engine::Weak<Engine::SceneObject>> _allCreated;
    bool _failed = false;
};

} // namespace Client::Activities::Songs
