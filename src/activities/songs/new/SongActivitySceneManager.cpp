/*
 * Builds and runs the verse-dependent part of a song scene. Two director components, read from a
 * scene template, say which anchors each item tag has and which timeline tracks follow the verse
 * or variant. The manager loads the item mappings, finds the root and director, then loads the
 * assets for each verse slot and puts copies at the anchors. Slot numbers index the objects and
 * clips alike, and later calls use them to show, bind or look up one verse's items. The director
 * must be found before items are made, since the anchors and track tags are read from it.
 */
#include "activities/songs/new/SongActivitySceneManager.h"

#include <algorithm>
#include <functional>

#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongTimelineTracks.h"
#include "activities/songs/new/SongsLogger.h"

#include "avatar/ClassMateData.h"
#include "services/accounts/ClassroomService.h"
#include "services/accounts/Fernwick.h"
#include "services/accounts/WorldStores.h"
#include "world/stories/Actors.h"
#include "world/students/StudentMouth.h"

#include "framework/assets/AnimationClipAssets.h"
#include "framework/assets/Asset.h"
#include "framework/general/Rand.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/timeline/PlayableDirector.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::Songs {

void SceneNodeList::Add(Engine::SceneObject* object) { _nodes.emplace_back(object); }

// A bad index throws, while an empty or expired entry gives null. The pointer keeps nothing alive,
// so use it at once rather than store it.
Engine::SceneObject* SceneNodeList::operator[](size_t index) const { return _nodes.at(index).Lock().Get(); }

void SceneNodeList::Set(size_t index, Engine::SceneObject* object) {
    _nodes.at(index) = Engine::Weak<Engine::SceneObject>(object);
}

void SceneNodeList::Truncate(size_t count) {
    // The test keeps this a pure cut: a plain resize to a larger count would append empty entries.
    if (count < _nodes.size())
        _nodes.resize(count);
}

// The default member initializer already makes one slot list, so adding a null entry to it brings
// the list in line with the count of 1.
SongVariantItemData::SongVariantItemData(std::string tag) : Tag(std::move(tag)), SlotCount(1) {
    Slots.front().Add(nullptr);
}

// Only list 0 changes; further slot lists keep their anchors. Going from 1 to 3 appends two empty
// anchors, and going from 3 to 1 drops the last two.
void SongVariantItemData::SetSlotCount(int32_t count) {
    if (count == SlotCount)
        return;
    // A negative count is treated as 0, which empties the list and keeps the cast to size_t below
    // valid.
    count = std::max(count, 0);
    auto& first = Slots.front();
    if (count > SlotCount) {
        for (int32_t k = SlotCount; k < count; ++k)
            first.Add(nullptr);
    } else {
        first.Truncate(size_t(count));
    }
    SlotCount = count;
}

// Replaces an existing anchor only. Both lookups are bounds-checked and throw, so grow the list
// with SetSlotCount first.
void SongVariantItemData::SetItem(size_t slot, size_t index, Engine::SceneObject* object) {
    Slots.at(slot).Set(index, object);
}

bool GuidList::Contains(const Engine::Guid& guid) const {
    return std::find(_texts.begin(), _texts.end(), guid.ToString()) != _texts.end();
}

// Removes the first match only; a GUID that was added twice is still contained after one call.
void GuidList::Remove(const Engine::Guid& guid) {
    auto found = std::find(_texts.begin(), _texts.end(), guid.ToString());
    if (found != _texts.end())
        _texts.erase(found);
}

Engine::Guid GuidList::operator[](size_t index) const {
    // A text that does not parse gives a default Guid, but an index past the end throws.
    return Engine::Guid::Parse(_texts.at(index)).value_or(Engine::Guid());
}

void SongVariantDataContainer::Register() {
    Engine::ComponentTypes::Register<SongVariantDataContainer>("SongVariantDataContainer");
}

void SongVariantDataContainer::Read(Engine::TemplateReader& reader) {
    // Clearing first makes a repeated read replace the old data instead of adding to it.
    SongItemData.clear();
    KidMappingData.clear();
    // The kids: each kid's object and how it is dressed.
    static const nlohmann::json none = nlohmann::json::array();
    // References into the component's own document, which outlives the reading.
    const auto& kids = reader.Json().contains("kids") ? reader.Json().at("kids") : none;
    // Sized in one go because ReferenceAt is handed a member of each element below; growing the
    // vector kid by kid would move elements already handed over.
    KidMappingData.resize(kids.size());
    for (size_t k = 0; k < kids.size(); ++k) {
        const auto& kid = kids[k];
        auto& data = KidMappingData[k];
        reader.ReferenceAt(kid.at("kid"), data.KidParentGO);
        // A kid without a mode counts as Automatic. A misspelled mode goes to Fail, and the
        // dereference after it relies on Fail not returning.
        const auto mode = Engine::TryParseEnum<OutfitMode>(kid.value("mode", std::string("Automatic")));
        if (!mode)
            reader.Fail("a song kid's mode is Automatic, PresetPerSong or DynamicPerVerse");
        data.KidOutfitMode = *mode;
        if (kid.contains("override")) {
            // The named parts are flags joined with OR, so their order and any repeats make no
            // difference.
            int32_t mask = 0;
            for (const auto& part : kid.at("override")) {
                const auto flag =
                    Engine::TryParseEnum<CharacterCustomization::KidOutfitData>(part.get<std::string>());
                if (!flag)
                    reader.Fail("a song kid overrides an unknown part of its look: " +
                                part.get<std::string>());
                mask |= int32_t(*flag);
            }
            // Written only when the key is present: an empty override list gives a mask of 0,
            // while a missing one leaves the field's default.
            data.KidOutfitDataToOverride = CharacterCustomization::KidOutfitData(mask);
        }
        data.SongCustomOutfitAssetKey = kid.value("outfit", std::string());
        data.VerseOutfitTag = kid.value("verse-tag", std::string());
    }
    if (!reader.Json().contains("items"))
        return;
    const auto& items = reader.Json().at("items");
    // The anchors resolve once the whole document is built, into places that must not move.
    SongItemData.reserve(items.size());
    for (const auto& item : items) {
        auto& data = SongItemData.emplace_back();
        data.Tag = item.value("tag", std::string());
        // One list of anchors, or several ("slots"); the song's items stand at the first.
        std::vector<const nlohmann::json*> lists;
        // When an item has both keys, "slots" wins and "anchors" is ignored.
        if (item.contains("slots"))
            for (const auto& list : item.at("slots"))
                lists.push_back(&list);
        else if (item.contains("anchors"))
            lists.push_back(&item.at("anchors"));
        // An item without anchors stays in the list with its tag, one empty slot list and a count
        // of 0, so no copies are made for it.
        if (lists.empty())
            continue;
        // References into the component's own document, which outlives the reading.
        data.Slots.assign(lists.size(), SceneNodeList());
        for (size_t s = 0; s < lists.size(); ++s) {
            auto& nodes = data.Slots[s]._nodes;
            // The list gets its final size before any entry is passed to ReferenceAt, so those
            // entries keep their place.
            nodes.resize(lists[s]->size());
            for (size_t i = 0; i < nodes.size(); ++i)
                reader.ReferenceAt((*lists[s])[i], nodes[i]);
        }
        // Mirrors list 0 alone: slot lists of 2 and 3 anchors give a count of 2.
        data.SlotCount = int32_t(data.Slots.front().Count());
    }
}

void SongPartCombineData::Register() {
    Engine::ComponentTypes::Register<SongPartCombineData>("SongPartCombineData");
}

void SongPartCombineData::Read(Engine::TemplateReader& reader) {
    ItemTrackData.clear();
    if (!reader.Json().contains("tracks"))
        return;
    const auto& tracks = reader.Json().at("tracks");
    ItemTrackData.reserve(tracks.size());
    for (const auto& track : tracks) {
        auto& data = ItemTrackData.emplace_back();
        data.Track = track.value("track", std::string());
        data.ItemTag = track.value("tag", std::string());
        const auto mode =
            Engine::TryParseEnum<TrackMode>(track.value("mode", std::string("ObjectReplacement")));
        if (!mode)
            reader.Fail("a song track's mode is ObjectReplacement, DynamicAnimation or ChunkObject");
        data.Mode = *mode;
        data.DynamicItemIndex = track.value("index", 0);
        // A dynamic animation track's clips that take the item's animation, and whether each
        // takes the animation's length.
        for (const auto& clip : track.value("clips", nlohmann::json::array())) {
            // Both vectors grow together, so index i in one belongs to index i in the other; keep
            // them in step.
            data.TimelineClipNames.push_back(clip.value("name", std::string()));
            data.AdjustTimelineClipsLength.push_back(clip.value("adjust-length", false));
        }
        if (!track.contains("chunks"))
            continue;
        const auto& chunks = track.at("chunks");
        // Sized up front so that the entries handed to ReferenceAt do not move while the loop
        // runs.
        data.ChunkObjects.resize(chunks.size());
        for (size_t i = 0; i < chunks.size(); ++i) {
            reader.ReferenceAt(chunks[i].at("object"), data.ChunkObjects[i]);
            // A list is added even for an object without GUIDs, which keeps the indexes of the two
            // vectors paired. Such an object matches no variant and ToggleChunkObjects hides it.
            auto& guids = data.ChunkGuids.emplace_back();
            for (const auto& guid : chunks[i].value("guids", nlohmann::json::array())) {
                // Parsing and storing again gives the text the same form that GuidList::Contains
                // produces for its comparison.
                auto parsed = Engine::Guid::Parse(guid.get<std::string>());
                if (!parsed)
                    reader.Fail("a song's set piece is listed for a variant whose GUID is malformed");
                guids.Add(*parsed);
            }
        }
    }
}

// Only the scope's address is kept, so the scope must outlive the manager. With doLoad false
// nothing is started here and the caller has to run the set-up itself.
SongActivitySceneManager::SongActivitySceneManager(Tech::Vexel::Scope& scope, Engine::Scene* songScene,
                                                   SongType song,
                                                   std::vector<std::vector<std::string>> songItemNames,
                                                   bool doLoad)
    : _scope(&scope), _songScene(songScene), _song(song), _songItemNames(std::move(songItemNames)) {
    // The routine captures this, so the manager must stay in place until loading ends or Cleanup
    // deletes it.
    if (doLoad)
        Loading = scope.NewCoroutine([this]() { return LoadAsync(); }, true, "Song scene loading");
}

// Stops a load that is still known to the scope. Objects already made stay in the scene;
// DestroyAllDynamicItems removes those.
void SongActivitySceneManager::Cleanup() {
    if (Loading && !Loading->IsDeleted())
        Loading->Delete();
}

// Looked up afresh on each call. Null before SetUpHierarchy has found the director, after its
// object is gone, or when it has no PlayableDirector.
Engine::PlayableDirector* SongActivitySceneManager::Director() const {
    auto director = _directorObject.Lock();
    return director ? director->GetComponent<Engine::PlayableDirector>() : nullptr;
}

Engine::SceneObject* SongActivitySceneManager::Root() const { return _root.Lock().Get(); }

// The order matters: item creation reads the loaded mappings, and the clip time is read from the
// director that SetUpHierarchy finds.
Tech::Flow::Routine SongActivitySceneManager::LoadAsync() {
    auto mappings = SongVocabItemMappings::LoadVexelAsync(*_scope, _song);
    co_yield mappings;
    if (!mappings->Available()) {
        // The reason is logged by the load; a song without its mappings cannot be sung.
        SongsLogger::ReportError("The item mappings of " + Engine::EnumName(_song) + " could not be read");
        _failed = true;
        co_return;
    }
    co_yield SetUpHierarchy(nullptr);
    CacheInteractionClipTime();
    // Copies are hidden only after all slots are made; then slot 0, the first verse, is shown
    // again.
    for (const auto& object : _allCreated)
        if (auto live = object.Lock())
            live->SetActive(false);
    SetDynamicItemsActive(0);
}

Tech::Flow::Routine SongActivitySceneManager::SetUpHierarchy(Engine::SceneObject* songDirectorGO) {
    Engine::SceneObject* root = _songScene ? _songScene->FindRoot(RootGOName) : nullptr;
    // Without a root the routine simply ends: nothing is hidden, no items are made and Director()
    // stays null.
    if (!root)
        co_return;
    _root = Engine::Weak<Engine::SceneObject>(root);
    // A director passed in takes precedence; the search by name under the root is the fallback.
    if (!songDirectorGO)
        if (auto* child = root->GetTransform().Find(SongDirectorName))
            songDirectorGO = &child->Owner();
    if (songDirectorGO)
        _directorObject = Engine::Weak<Engine::SceneObject>(songDirectorGO);
    // Needs _root, set above, or it throws. The director and cameras stay active.
    ToggleAllObjectsActive(false);
    co_yield CreateDynamicItemsAsync();
}

// The views returned point at static constants, so they stay valid. Callers treat an empty result
// as "skip this mapping".
std::string_view SongActivitySceneManager::GetSupportedTypeExtension(std::optional<SongItemType> type) {
    if (!type) {
        SongsLogger::ReportError("Null Type!");
        return {};
    }
    switch (*type) {
    case SongItemType::Object:
    case SongItemType::SceneObject: return MouldExtension;
    case SongItemType::AnimationClip: return AnimationClipExtension;
    case SongItemType::TextAsset: return CustomOutfitExtension;
    }
    SongsLogger::ReportError("Unsupported type: " + Engine::EnumName(*type));
    return {};
}

Tech::Flow::Routine SongActivitySceneManager::CreateDynamicItemsAsync() {
    const auto* mappings = SongVocabItemMappings::LoadedMappings();
    // Both tables get one entry per slot even if nothing loads, so slot numbers stay valid
    // indexes. A second run forgets the earlier objects here, though _allCreated still holds them.
    _dynamicItems.assign(_songItemNames.size(), {});
    _dynamicAnimationClips.assign(_songItemNames.size(), {});
    for (size_t slot = 0; slot < _songItemNames.size(); ++slot) {
        for (const auto& name : _songItemNames[slot]) {
            // A name the mappings don't know is skipped, as is each mapping below whose key or
            // paths can't be found; the rest still load.
            const auto* item = mappings ? mappings->Mappings.Find(name) : nullptr;
            if (!item)
                continue;
            for (const auto& mapping : item->ItemMappings) {
                if (!mapping.ItemAssetKey)
                    continue;
                const auto* paths = Tech::Vexel::Assets::Asset::MappingPaths(*mapping.ItemAssetKey);
                if (!paths)
                    continue;
                const auto extension = GetSupportedTypeExtension(mapping.ItemType);
                // Every path ends with the empty text: a mapping of no known kind is skipped.
                if (extension.empty())
                    continue;
                // The declared type must agree with the asset: an Object mapping, for example,
                // goes on only if one of its paths ends in ".mould".
                if (std::none_of(paths->begin(), paths->end(),
                                 [&](const std::string& p) { return p.ends_with(extension); }))
                    continue;
                const Tech::Vexel::Assets::AssetKey key(*mapping.ItemAssetKey);
                if (extension == AnimationClipExtension) {
                    // An animation is kept only for a track that plays the item's animations.
                    if (!IsTrackTag(mapping.Tag))
                        continue;
                    auto clip = Tech::Vexel::Assets::Asset::LoadAsync<Engine::AnimationClip>(key, _scope);
                    co_yield clip;
                    // One clip is kept per tag and slot, so a later mapping with the same tag
                    // replaces the earlier clip.
                    if (clip->Available() && clip->Value())
                        _dynamicAnimationClips[slot][mapping.Tag] = clip->Value();
                    continue;
                }
                if (extension != MouldExtension)
                    continue; // outfits are read by the kids
                auto asset = Tech::Vexel::Assets::Asset::LoadAsync<Engine::TemplateAsset>(key, _scope);
                co_yield asset;
                if (!asset->Available())
                    continue;
                // Makes the tag's entry even if no anchor takes a copy; the list is then empty and
                // the loops over it do nothing.
                _dynamicItems[slot][mapping.Tag];
                AddVerseItemsForMapping(asset->Value()->Root(), mapping.Tag, int(slot));
            }
        }
    }
}

// False while no director or combine data is found, in which case no animation clips are loaded at
// all.
bool SongActivitySceneManager::IsTrackTag(const std::string& tag) const {
    auto director = _directorObject.Lock();
    auto* combine = director ? director->GetComponent<SongPartCombineData>() : nullptr;
    return combine && std::any_of(combine->ItemTrackData.begin(), combine->ItemTrackData.end(),
                                  [&](const TrackData& entry) { return entry.ItemTag == tag; });
}

void SongActivitySceneManager::AddVerseItemsForMapping(Engine::SceneObject& asset, const std::string& tag,
                                                       int dynamicItemID) {
    auto director = _directorObject.Lock();
    auto* container = director ? director->GetComponent<SongVariantDataContainer>() : nullptr;
    if (!container)
        return;
    // Only the first entry with a matching tag is used; the return after its loops ignores later
    // duplicates.
    for (const auto& data : container->SongItemData) {
        if (data.Tag != tag)
            continue;
        // Each slot list gets a copy at each of its anchors, up to the first empty one.
        for (const auto& slot : data.Slots)
            for (size_t j = 0; j < slot.Count(); ++j) {
                auto* place = slot[j];
                // An empty anchor ends the whole method, not just this list. Anchors A, B, empty,
                // C give two copies, and any later slot lists give none.
                if (!place)
                    return;
                auto copy = Engine::SceneObject::Instantiate(asset, place);
                auto& transform = copy->GetTransform();
                // The identity transform puts the copy exactly on its anchor, whatever offset,
                // turn or scale the asset's root carried.
                transform.SetLocalPosition(glm::vec3(0));
                transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
                transform.SetLocalScale(glm::vec3(1));
                // The order of these additions is what DynamicItemIndex counts. With slot lists of
                // 2 and 3 anchors, index 2 is the first anchor of the second list.
                _dynamicItems[size_t(dynamicItemID)][tag].push_back(
                    Engine::Weak<Engine::SceneObject>(copy.Get()));
                // Both collections hold weak references, so a copy destroyed elsewhere is skipped
                // by later passes.
                _allCreated.push_back(Engine::Weak<Engine::SceneObject>(copy.Get()));
            }
        return;
    }
}

void SongActivitySceneManager::ToggleAllObjectsActive(bool active) {
    auto root = _root.Lock();
    if (!root)
        throw Engine::Error("You must Call Setup Hierarchy first before calling this method!");
    // Compares names of direct children only; deeper objects keep their own active flags.
    for (const auto& child : root->Children())
        if (child->Name() != SongDirectorName && child->Name() != CameraContainerName)
            child->SetActive(active);
}

// Does nothing if there is no director, no timeline asset or no track of that name.
void SongActivitySceneManager::Bind(const std::string& track, Engine::SceneObject& object) {
    auto* director = Director();
    const auto* timeline = director && director->Asset() ? director->Asset()->FindTrack(track) : nullptr;
    if (!timeline)
        return;
    // The key is the track's binding name, or its own name when that is empty.
    // StripRuntimeAnimatorControllersFromBoundAnimators uses the same rule, so change both
    // together.
    director->SetGenericBinding(timeline->binding.empty() ? timeline->name : timeline->binding, &object);
}

// Visits each entry whatever its mode; one without set pieces has empty lists and passes through
// untouched.
void SongActivitySceneManager::ToggleChunkObjects(const Engine::Guid& chunkGuid) {
    auto director = _directorObject.Lock();
    auto* combine = director ? director->GetComponent<SongPartCombineData>() : nullptr;
    if (!combine)
        return;
    for (const auto& entry : combine->ItemTrackData) {
        Engine::SceneObject* shown = nullptr;
        for (size_t k = 0; k < entry.ChunkGuids.size() && k < entry.ChunkObjects.size(); ++k) {
            auto object = entry.ChunkObjects[k].Lock();
            if (!object)
                continue;
            // Several objects may show at once, but the track gets the last one. If object 0 lists
            // A and object 1 lists A and B, variant A shows both and binds object 1, while B shows
            // object 1 alone.
            const bool show = entry.ChunkGuids[k].Contains(chunkGuid);
            object->SetActive(show);
            if (show)
                shown = object.Get();
        }
        // When no object matches, the track keeps the binding it had.
        if (shown)
            Bind(entry.Track, *shown);
    }
}

// Changes bindings only; showing the same item's objects is left to SetDynamicItemsActive.
void SongActivitySceneManager::UpdateDynamicObjectTrackBindings(int dynamicItemID) {
    auto director = _directorObject.Lock();
    auto* combine = director ? director->GetComponent<SongPartCombineData>() : nullptr;
    // The negative test must come before the cast, which would turn -1 into a huge index.
    if (!combine || dynamicItemID < 0 || size_t(dynamicItemID) >= _dynamicItems.size())
        return;
    for (const auto& entry : combine->ItemTrackData) {
        if (entry.Mode != TrackMode::ObjectReplacement)
            continue;
        const auto& items = _dynamicItems[size_t(dynamicItemID)];
        auto found = items.find(entry.ItemTag);
        // A missing tag or an index beyond the copies made leaves the track's former binding in
        // place.
        if (found == items.end() || entry.DynamicItemIndex < 0 ||
            size_t(entry.DynamicItemIndex) >= found->second.size())
            continue;
        if (auto object = found->second[size_t(entry.DynamicItemIndex)].Lock())
            Bind(entry.Track, *object);
    }
}

void SongActivitySceneManager::SetAllDynamicItemsActive(bool active) {
    for (const auto& slot : _dynamicItems)
        for (const auto& [tag, objects] : slot)
            for (const auto& object : objects)
                if (auto live = object.Lock())
                    live->SetActive(active);
}

// A number that matches no slot, such as -1, hides the items of all slots.
void SongActivitySceneManager::SetDynamicItemsActive(int dynamicItemID) {
    for (size_t slot = 0; slot < _dynamicItems.size(); ++slot)
        for (const auto& [tag, objects] : _dynamicItems[slot])
            for (const auto& object : objects)
                if (auto live = object.Lock())
                    live->SetActive(int(slot) == dynamicItemID);
}

std::vector<Engine::SceneObject*> SongActivitySceneManager::GetDynamicItems(int dynamicItemID) const {
    std::vector<Engine::SceneObject*> out;
    if (dynamicItemID < 0 || size_t(dynamicItemID) >= _dynamicItems.size())
        return out;
    // The result is ordered by tag, as the map sorts them, then by order of creation; expired
    // objects are left out.
    for (const auto& [tag, objects] : _dynamicItems[size_t(dynamicItemID)])
        for (const auto& object : objects)
            if (auto live = object.Lock())
                out.push_back(live.Get());
    return out;
}

Engine::Ref<Engine::AnimationClip> SongActivitySceneManager::GetAnimationClip(int dynamicItemID,
                                                                              const std::string& tag) const {
    if (dynamicItemID < 0 || size_t(dynamicItemID) >= _dynamicAnimationClips.size())
        return nullptr;
    const auto& clips = _dynamicAnimationClips[size_t(dynamicItemID)];
    auto found = clips.find(tag);
    return found == clips.end() ? nullptr : found->second;
}

void SongActivitySceneManager::SetDynamicTracks(int) {}

// Has an effect only after SetKidOutfitsAndMouthAnims has filled the setters.
void SongActivitySceneManager::SetDynamicPerVerseOutfits(int dynamicItemID) {
    for (const auto& setter : _kidOutfitSetters)
        setter->SetOutfit(dynamicItemID);
}

// The names are taken by value so that they live in the coroutine's own frame across its pauses.
Tech::Flow::Routine
SongActivitySceneManager::SetKidOutfitsAndMouthAnims(std::vector<std::string> vocabItemNames) {
    auto director = _directorObject.Lock();
    auto* container = director ? director->GetComponent<SongVariantDataContainer>() : nullptr;
    if (!container)
        co_return;
    // A copy, because the routine pauses below and a reference would dangle if the director were
    // destroyed in the meantime.
    const auto kids = container->KidMappingData;
    if (auto mouths = Physicals::StudentMouth::Load(*_scope))
        co_yield mouths;
    auto pool = ClassmatePool();
    std::vector<Stories::ActorNames> named(Stories::Actors::NamedStudentNames.begin(),
                                           Stories::Actors::NamedStudentNames.end());
    for (const auto& kid : kids) {
        auto parent = kid.KidParentGO.Lock();
        // Such a kid is passed over before a draw, so it uses up no classmate or named character.
        if (!parent || !kid.GetKidDynamicGO())
            continue;
        if (pool.empty() && named.empty()) {
            // More kids than classmates and named characters: the rest stay away.
            kid.GetKidDynamicGO()->SetActive(false);
            continue;
        }
        Engine::Ref<KidOutfitSetter> setter;
        // Classmates go first. With 2 classmates and 5 kids, the first two kids become classmates
        // and the other three named characters.
        if (!pool.empty()) {
            const auto drawn = size_t(Tech::General::Rand::NextInt(int32_t(pool.size())));
            setter = Engine::New<KidOutfitSetter>(kid, *_scope, pool[drawn]);
            // Erasing the drawn entry keeps it from being given to a second kid.
            pool.erase(pool.begin() + std::ptrdiff_t(drawn));
        } else {
            setter = Engine::New<KidOutfitSetter>(kid, *_scope, Tech::General::Rand::PopRandom(named));
        }
        // The outfit finishes loading before the setter is shared with the kid's mouth and listed
        // for verse changes.
        co_yield setter->Load(vocabItemNames);
        _kidMouths.push_back(std::make_unique<KidMouth>(*_scope, kid, setter));
        _kidOutfitSetters.push_back(setter);
    }
}

// Returns an empty pool when the service, class or class list is absent; the kids are then all
// dressed as named characters.
std::vector<CharacterCustomization::ClassMateData> SongActivitySceneManager::ClassmatePool() {
    std::vector<CharacterCustomization::ClassMateData> pool;
    if (Tech::Fernwick::Fernwick::Product() == Client::Product::WrenfoldWorld) {
        auto* world = Tech::Fernwick::Fernwick::WorldService();
        if (world && world->ClassMates)
            for (const auto& avatar : world->ClassMates->ClassmatesData())
                pool.push_back(CharacterCustomization::ClassMateData::From(avatar));
        return pool;
    }
    auto* classroom = Tech::Fernwick::Fernwick::ClassroomService();
    if (classroom && classroom->SelectedClass)
        for (const auto& student : classroom->SelectedClass->Enrollment())
            if (student.Avatar)
                pool.push_back(CharacterCustomization::ClassMateData::From(*student.Avatar));
    return pool;
}

void SongActivitySceneManager::UpdateMouths() {
    // Looked up once per call and passed on as it is, so the mouths may receive null.
    auto* director = Director();
    for (const auto& mouth : _kidMouths)
        mouth->Update(director);
}

void SongActivitySceneManager::CacheInteractionClipTime() {
    auto* director = Director();
    if (!director || !director->Asset())
        return;
    // Takes the first ungrouped flow control track and stops. If there is none,
    // InteractionClipTime keeps its earlier value, initially 0.
    for (const auto& track : director->Asset()->Tracks())
        if (track.group.empty() && track.type == SongFlowControlTrack::Kind) {
            InteractionClipTime = SongFlowControlTrack(*director, track).InteractionConditionTime();
            return;
        }
}

bool TrackData::Equals(const TrackData& other) const {
    if (Track != other.Track || ItemTag != other.ItemTag || Mode != other.Mode)
        return false;
    switch (Mode) {
    case TrackMode::ObjectReplacement: return true;
    // AdjustTimelineClipsLength is not compared, so entries that differ only there count as equal.
    case TrackMode::DynamicAnimation: return TimelineClipNames == other.TimelineClipNames;
    case TrackMode::ChunkObject: {
        if (ChunkObjects.size() != other.ChunkObjects.size() || ChunkGuids.size() != other.ChunkGuids.size())
            return false;
        // Objects are compared by identity and position: the same objects in another order make
        // the entries unequal.
        for (size_t i = 0; i < ChunkObjects.size(); ++i)
            if (ChunkObjects[i].Get() != other.ChunkObjects[i].Get())
                return false;
        // The four-iterator form also compares lengths, so a shorter list is unequal instead of
        // being read past its end.
        for (size_t i = 0; i < ChunkGuids.size(); ++i)
            if (!std::equal(ChunkGuids[i].begin(), ChunkGuids[i].end(), other.ChunkGuids[i].begin(),
                            other.ChunkGuids[i].end()))
                return false;
        return true;
    }
    }
    // Reached only when Mode holds a value outside the three named ones.
    return false;
}

int32_t TrackData::GetHashCode() const {
    const auto track = static_cast<uint32_t>(std::hash<std::string>{}(Track));
    const auto tag = static_cast<uint32_t>(std::hash<std::string>{}(ItemTag));
    // Hashes of 2 and 5 give 2 * 8 + 5 + 832 = 853. Mode is left out, so entries differing only in
    // mode collide, yet equal entries still hash alike. Unsigned arithmetic makes the wrap well
    // defined. Since std::hash varies between libraries, the result is not fit for storing.
    return static_cast<int32_t>(track * 8u + tag + 832u);
}

void SongActivitySceneManager::StripRuntimeAnimatorControllersFromBoundAnimators(
    Engine::PlayableDirector& director) {
    if (!director.Asset())
        return;
    // The cast gives null for a track bound to nothing or to something other than an Animator, and
    // that track is skipped. Tracks bound after this call are not covered.
    for (const auto& track : director.Asset()->Tracks())
        if (auto* animator = dynamic_cast<Engine::Animator*>(
                director.GetGenericBinding(track.binding.empty() ? track.name : track.binding)))
            animator->SetController(nullptr);
}

void SongActivitySceneManager::DestroyAllDynamicItems() {
    for (const auto& object : _allCreated)
        if (auto live = object.Lock())
            Engine::SceneObject::Destroy(*live);
    // Only this list is emptied. The weak references in _dynamicItems remain and lock to nothing
    // once the objects are gone.
    _allCreated.clear();
}

} // namespace Client::Activities::Songs
