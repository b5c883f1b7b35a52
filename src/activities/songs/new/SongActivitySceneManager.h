#pragma once

#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongKids.h"

#include "activities/songs/new/SongVariantData.h"
#include "avatar/ClassMateData.h"

#include "framework/flow/Flow.h"

#include "engine/animation/AnimationClip.h"
#include "engine/core/Guid.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <boost/describe/enum.hpp>

#include <map>
#include <memory>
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

/// An ordered list of scene objects; an entry may be empty.
class SceneNodeList {
public:
    void Add(Engine::SceneObject* object);
    /// The object at `index`; null for an empty entry or one whose object is gone.
    Engine::SceneObject* operator[](size_t index) const;
    void Set(size_t index, Engine::SceneObject* object);
    size_t Count() const noexcept { return _nodes.size(); }
    /// Keeps the first `count` entries.
    void Truncate(size_t count);

private:
    friend class SongVariantDataContainer;
    std::vector<Engine::Weak<Engine::SceneObject>> _nodes;
};

/// The anchors of one item tag: where the objects of a verse's item stand, in slot lists
/// (the first list is the one the song's items use).
struct SongVariantItemData {
    std::string Tag;
    std::vector<SceneNodeList> Slots = std::vector<SceneNodeList>(1);
    /// The number of anchors in slot list 0.
    int32_t SlotCount = 0;
    bool AllItemsUseSameSlot = true;
    bool HasSingleSlotPerItem = true;

    SongVariantItemData() = default;
    /// One slot list holding one empty anchor.
    explicit SongVariantItemData(std::string tag);

    /// Grows slot list 0 by empty anchors or cuts it to its first `count`.
    void SetSlotCount(int32_t count);
    void SetItem(size_t slot, size_t index, Engine::SceneObject* object);
};

/// A list of variant GUIDs, kept as their lower-case hyphenated texts.
class GuidList {
public:
    void Add(const Engine::Guid& guid) { _texts.push_back(guid.ToString()); }
    bool Contains(const Engine::Guid& guid) const;
    void Remove(const Engine::Guid& guid);
    Engine::Guid operator[](size_t index) const;
    size_t Count() const noexcept { return _texts.size(); }
    auto begin() const { return _texts.begin(); }
    auto end() const { return _texts.end(); }

private:
    std::vector<std::string> _texts;
};

/// On a song's director: the anchors of each item tag of the song, and its kids.
class SongVariantDataContainer : public Engine::Cloneable<SongVariantDataContainer, Engine::Component> {
public:
    std::vector<SongVariantItemData> SongItemData;
    std::vector<::Client::Activities::Songs::KidMappingData> KidMappingData;

    static void Register();

protected:
    void Read(Engine::TemplateReader& reader) override;
};

/// How a track of the song's timeline follows the variant and the verse.
enum class TrackMode : int32_t { ObjectReplacement, DynamicAnimation, ChunkObject };
BOOST_DESCRIBE_ENUM(TrackMode, ObjectReplacement, DynamicAnimation, ChunkObject)

/// One track entry: the track, the item tag it follows, for a dynamic animation track the
/// clips that take the item's animation (and whether each takes the animation's length) and,
/// for the variant's own set pieces, which objects show for which variants.
struct TrackData {
    std::string Track;
    std::string ItemTag;
    TrackMode Mode = TrackMode::ObjectReplacement;
    int32_t DynamicItemIndex = 0;
    std::vector<std::string> TimelineClipNames;
    std::vector<bool> AdjustTimelineClipsLength;
    std::vector<Engine::Weak<Engine::SceneObject>> ChunkObjects;
    std::vector<GuidList> ChunkGuids;

    /// The same track, tag and mode; then a dynamic animation's clip names in order, or a set
    /// piece's very objects and variants' lists. An object replacement's item index is not
    /// compared.
    bool Equals(const TrackData& other) const;
    /// The track's hash times 8, plus the tag's and 832, wrapping in 32 bits.
    int32_t GetHashCode() const;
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
    /// Milliseconds: where the song's interaction clip starts, once its timeline has run.
    int32_t InteractionClipTime = 0;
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
    /// The animation of item `dynamicItemID` for a tag, or none.
    Engine::Ref<Engine::AnimationClip> GetAnimationClip(int dynamicItemID, const std::string& tag) const;
    /// The dynamic animation tracks ask the player for the verse's clips themselves.
    void SetDynamicTracks(int dynamicItemID);
    /// Dresses every kid whose costume follows the verse in the costume of item `dynamicItemID`.
    void SetDynamicPerVerseOutfits(int dynamicItemID);
    /// Dresses the song's kids as the child's classmates, or named characters where there are
    /// too few, and readies their mouths; `vocabItemNames` holds an item name per slot.
    Tech::Flow::Routine SetKidOutfitsAndMouthAnims(std::vector<std::string> vocabItemNames);
    /// Moves the kids' mouths to the clips the song plays on them; once a frame.
    void UpdateMouths();
    const std::vector<Engine::Ref<KidOutfitSetter>>& KidOutfitSetters() const { return _kidOutfitSetters; }
    const std::vector<std::unique_ptr<KidMouth>>& KidMouths() const { return _kidMouths; }
    void CacheInteractionClipTime();
    void DestroyAllDynamicItems();
    /// Takes every bound animator's own controller away, so that only the timeline moves it.
    static void StripRuntimeAnimatorControllersFromBoundAnimators(Engine::PlayableDirector& director);

    /// ".mould" for objects, ".anim" for clips, ".json" for texts; "" (logged) for none.
    static std::string_view GetSupportedTypeExtension(std::optional<SongItemType> type);

    Engine::PlayableDirector* Director() const;
    Engine::SceneObject* Root() const;
    Engine::Scene* SongScene() const noexcept { return _songScene; }

private:
    /// The classmates the kids may stand for: the account's in the home edition, the selected
    /// class's children with an avatar in the classroom.
    static std::vector<CharacterCustomization::ClassMateData> ClassmatePool();
    /// Whether a track entry of the combine data follows the item's assets of this tag.
    bool IsTrackTag(const std::string& tag) const;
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
    /// Per item slot, tag -> the item's animation.
    std::vector<std::map<std::string, Engine::Ref<Engine::AnimationClip>>> _dynamicAnimationClips;
    std::vector<Engine::Weak<Engine::SceneObject>> _allCreated;
    std::vector<Engine::Ref<KidOutfitSetter>> _kidOutfitSetters;
    std::vector<std::unique_ptr<KidMouth>> _kidMouths;
    bool _failed = false;
};

} // namespace Client::Activities::Songs
