/*
 * Dresses the kids of a song and moves their mouths. A KidOutfitSetter creates the handler for the
 * kid's own look when it is built; its Load coroutine then reads the costumes, and SetOutfit later
 * picks among those already read. KidMouth finds the clip the timeline is playing on the kid and
 * passes it to the mouth, together with the renderer it reaches through the same setter's outfit.
 * The kid's character is looked up through a weak reference, so a kid whose object is gone is
 * refused when dressing and skipped when moving the mouth.
 */
#include "activities/songs/new/SongKids.h"

#include "activities/songs/new/SongItemMappings.h"
#include "activities/songs/new/SongsLogger.h"

#include "avatar/ActorOutfit.h"
#include "avatar/ClassMateData.h"
#include "layouts/WorldPhysicals.h"
#include "world/students/StudentMouth.h"
#include "world/students/StudentOutfitHandler.h"
#include "world/timeline/DynamicAnimationTrack.h"

#include "framework/assets/Asset.h"
#include "framework/general/AssemblyUtil.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Errors.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/timeline/PlayableDirector.h"

namespace Client::Activities::Songs {

namespace {

using Physicals::StudentData;
using Tech::Vexel::Assets::Asset;
using Tech::Vexel::Assets::AssetKey;

/// Reads a costume file into `into`; ends the future without a value when it cannot be read.
Tech::Flow::Routine ReadCostume(Engine::EnumKey key, Tech::Vexel::Scope* scope,
                                Engine::Ref<Tech::Flow::Future<StudentData>> into) {
    auto load = Asset::LoadAsync<Engine::TextAsset>(AssetKey(key), scope);
    co_yield load;
    // A load can end without a value or with an empty reference, and both count as unread.
    // Deleting `into` ends it as well, so the waiting side can test Available() after its wait.
    if (!load->Available() || !load->Value()) {
        SongsLogger::ReportError("The costume " + key.ToString() + " could not be read");
        into->Delete();
        co_return;
    }
    into->SetValue(StudentData::LoadFromText(load->Value()->Text(), true));
}

} // namespace

Engine::SceneObject* KidMappingData::GetKidDynamicGO() const {
    // The strong reference lasts only for this call and the result is a bare pointer, so callers
    // look the character up again instead of storing it.
    auto kid = KidParentGO.Lock();
    if (!kid)
        return nullptr;
    const auto& children = kid->Children();
    return children.empty() ? nullptr : children.front().Get();
}

Engine::Ref<Tech::Flow::Future<StudentData>>
KidMappingData::LoadCustomOutfit(Tech::Vexel::Scope& scope) const {
    // The dot's position is not used. It only tells whether the text has the form
    // enumeration.member; the whole text is then parsed.
    const auto dot = SongCustomOutfitAssetKey.rfind('.');
    const auto key = dot == std::string::npos
                         ? std::nullopt
                         : Tech::General::AssemblyUtil::EnumParse(SongCustomOutfitAssetKey);
    // A bad key throws out of this call, while a costume that cannot be read shows up later as a
    // future without a value.
    if (!key)
        throw Engine::InvalidOperationError("The costume " + SongCustomOutfitAssetKey +
                                            " names no asset of an enumeration");
    auto future = Engine::New<Tech::Flow::Future<StudentData>>("Load song costume");
    future->DependsOn(&scope);
    // The lambda passes its captures on as arguments, and ReadCostume takes them by value, so the
    // coroutine holds its own copies and does not depend on the lambda staying alive.
    scope.NewCoroutine([key = *key, scope = &scope, future] { return ReadCostume(key, scope, future); });
    return future;
}

KidOutfitSetter::KidOutfitSetter(const KidMappingData& mapping, Tech::Vexel::Scope& scope,
                                 const CharacterCustomization::ClassMateData& classmate)
    : _scope(&scope), _mapping(mapping), _actor(Stories::ActorNames::Classmate) {
    // Runs in the body because Initialise uses _scope and _mapping, which are set by then.
    Initialise(classmate.StudentData);
}

KidOutfitSetter::KidOutfitSetter(const KidMappingData& mapping, Tech::Vexel::Scope& scope,
                                 Stories::ActorNames actor)
    : _scope(&scope), _mapping(mapping), _actor(actor) {
    Initialise(*CharacterCustomization::ActorOutfit::Get(actor));
}

KidOutfitSetter::~KidOutfitSetter() = default;

void KidOutfitSetter::Initialise(StudentData outfit) {
    auto* kid = _mapping.GetKidDynamicGO();
    if (!kid)
        throw Engine::InvalidOperationError("A kid of the song has no character to dress");
    _outfit = Engine::New<Physicals::StudentOutfitHandler>(*_scope, *kid, std::move(outfit), kid->Layer());
}

const StudentData* KidOutfitSetter::MainOutfitData() const { return _outfit ? &_outfit->Look() : nullptr; }

// Replaces just the parts named by KidOutfitDataToOverride; the rest of the kid's look stays.
void KidOutfitSetter::Wear(const StudentData& costume) {
    _outfit->Wear(costume, _mapping.KidOutfitDataToOverride);
}

Tech::Flow::Routine KidOutfitSetter::Load(std::vector<std::string> songItemNames) {
    // Every mode waits for the kid's own look first; for Automatic that is the whole load.
    co_yield _outfit->Loading();
    switch (_mapping.KidOutfitMode) {
    case OutfitMode::PresetPerSong: {
        auto costume = _mapping.LoadCustomOutfit(*_scope);
        co_yield costume;
        // If the costume could not be read, the kid keeps its own look and the song goes on.
        if (costume->Available())
            Wear(costume->Value());
        break;
    }
    case OutfitMode::DynamicPerVerse: {
        const auto* mappings = SongVocabItemMappings::LoadedMappings();
        // Each name adds exactly one entry to _itemOutfits, empty where there is no costume,
        // because SetOutfit uses the slot number as index. With costumes for slots 0 and 2 only,
        // the list is costume, none, costume.
        for (const auto& name : songItemNames) {
            const auto* item = mappings ? mappings->Mappings.Find(name) : nullptr;
            // The first mapping that has both the verse tag and a key wins; later ones with the
            // same tag are ignored.
            const SongItemMapping* costume = nullptr;
            if (item)
                for (const auto& mapping : item->ItemMappings)
                    if (mapping.Tag == _mapping.VerseOutfitTag && mapping.ItemAssetKey) {
                        costume = &mapping;
                        break;
                    }
            if (!costume) {
                _itemOutfits.emplace_back();
                continue;
            }
            auto future = Engine::New<Tech::Flow::Future<StudentData>>("Load verse costume");
            future->DependsOn(_scope);
            _scope->NewCoroutine([key = *costume->ItemAssetKey, scope = _scope, future] {
                return ReadCostume(key, scope, future);
            });
            // Waiting inside the loop reads the costumes one after another, which keeps the
            // entries in the order of the names.
            co_yield future;
            if (future->Available())
                _itemOutfits.emplace_back(future->Value());
            else
                _itemOutfits.emplace_back();
        }
        break;
    }
    case OutfitMode::Automatic: break;
    }
}

// Does nothing in the other modes, for a slot out of range, before Load has filled the list, or
// for a slot without a costume; the kid then stays dressed as it is.
void KidOutfitSetter::SetOutfit(int itemID) {
    if (_mapping.KidOutfitMode != OutfitMode::DynamicPerVerse || itemID < 0 ||
        size_t(itemID) >= _itemOutfits.size() || !_itemOutfits[size_t(itemID)])
        return;
    Wear(*_itemOutfits[size_t(itemID)]);
}

KidMouth::KidMouth(Tech::Vexel::Scope& scope, const KidMappingData& mapping,
                   Engine::Ref<KidOutfitSetter> setter)
    : _mouth(std::make_unique<Physicals::StudentMouth>(scope)), _mapping(mapping),
      _setter(std::move(setter)) {}

// Defined here because StudentMouth is only declared in the header, and the unique_ptr needs the
// full type to destroy it.
KidMouth::~KidMouth() = default;

int KidMouth::MouthFrame() const { return _mouth->MouthFrame(); }

void KidMouth::Update(const Engine::PlayableDirector* director) {
    if (!_mapping.KidParentGO.Lock())
        return;
    // The kid's object is tried only when its character gave nothing, so a clip on the character
    // takes precedence.
    if (AttempteToUpdateMouthAnim(_mapping.GetKidDynamicGO(), director) ||
        AttempteToUpdateMouthAnim(_mapping.KidParentGO.Lock().Get(), director))
        return;
    // With no clip on either object, the mouth is still updated, with a null clip at time 0,
    // provided the outfit has a mouth renderer.
    auto* layout = _setter && _setter->Outfit() ? _setter->Outfit()->StudentLayout() : nullptr;
    if (auto* renderer = layout ? layout->MouthRenderer.Get() : nullptr)
        _mouth->Update(nullptr, 0.0f, *renderer);
}

bool KidMouth::AttempteToUpdateMouthAnim(Engine::SceneObject* object,
                                         const Engine::PlayableDirector* director) {
    auto* animator = object ? object->GetComponent<Engine::Animator>() : nullptr;
    if (!animator || !director)
        return false;
    auto playing = GetCurrentlyPlayingAnimationClipAndTime(*director, *animator);
    auto* layout = _setter && _setter->Outfit() ? _setter->Outfit()->StudentLayout() : nullptr;
    auto* renderer = layout ? layout->MouthRenderer.Get() : nullptr;
    // A missing renderer also counts as a failed try, even when a clip is playing.
    if (!playing || !renderer)
        return false;
    _mouth->Update(playing->first.Get(), float(playing->second), *renderer);
    return true;
}

// Goes through the tracks in order and returns the first clip found on one bound to this animator.
std::optional<std::pair<Engine::Ref<Engine::AnimationClip>, double>>
KidMouth::GetCurrentlyPlayingAnimationClipAndTime(const Engine::PlayableDirector& director,
                                                  const Engine::Animator& animator) {
    if (!director.Asset())
        return std::nullopt;
    const double time = director.Time();
    for (const auto& track : director.Asset()->Tracks()) {
        // A track without a binding name of its own is bound under its track name.
        auto* bound = director.GetGenericBinding(track.binding.empty() ? track.name : track.binding);
        // The binding may be the animator itself or the object that owns it; both count.
        if (bound != &animator && bound != &animator.Owner())
            continue;
        if (track.type == "animation") {
            // Relies on clips being sorted by start, as the loop stops at the first one still to
            // come. A clip plays from its start up to, but not including, its end, and the later
            // one wins an overlap: with clips from 0 to 4 and 3 to 6, time 3.5 gives the second,
            // 0.5 seconds in.
            const Engine::TimelineClip* playing = nullptr;
            for (const auto& clip : track.clips) {
                if (clip.start > time)
                    break;
                if (time < clip.End())
                    playing = &clip;
            }
            if (playing && playing->animation)
                return std::make_pair(playing->animation, time - playing->start);
        } else if (track.type == Timeline::DynamicAnimationTrack::Kind) {
            // A dynamic track's clip comes from its mixer, which supplies the time into the clip
            // as well. Without a mixer the pair is empty and the search moves on to the next
            // track.
            auto* mixer = dynamic_cast<Timeline::DynamicAnimationMixer*>(director.MixerOf(track.name));
            auto clip = mixer ? mixer->GetCurrentlyPlayingAnimationClip()
                              : std::make_pair(Engine::Ref<Engine::AnimationClip>(), 0.0f);
            if (clip.first)
                return std::make_pair(clip.first, double(clip.second));
        }
    }
    return std::nullopt;
}

} // namespace Client::Activities::Songs
