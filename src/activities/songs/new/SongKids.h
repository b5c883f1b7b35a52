#pragma once

#include "avatar/OutfitEnums.h"
#include "avatar/StudentData.h"
#include "world/data/ActorNames.h"

#include "framework/flow/Flow.h"

#include "engine/core/Ref.h"

#include <boost/describe/enum.hpp>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Engine {
class AnimationClip;
class Animator;
class PlayableDirector;
class SceneObject;
} // namespace Engine

namespace Tech::Vexel {
class Scope;
}

namespace Client::CharacterCustomization {
struct ClassMateData;
}

namespace Client::Physicals {
class StudentMouth;
class StudentOutfitHandler;
} // namespace Client::Physicals

namespace Client::Activities::Songs {

/// How a kid of a song is dressed: as the person it stands for, in one costume for the whole
/// song, or in a costume that follows the verse's item.
enum class OutfitMode : int32_t { Automatic, PresetPerSong, DynamicPerVerse };
BOOST_DESCRIBE_ENUM(OutfitMode, Automatic, PresetPerSong, DynamicPerVerse)

/// One kid of a baked song, as its scene describes it.
struct KidMappingData {
    using KidOutfitData = CharacterCustomization::KidOutfitData;
    static constexpr KidOutfitData AllOutfitsEnabled = KidOutfitData::All;

    /// The kid's object; its first child is the character that is dressed.
    Engine::Weak<Engine::SceneObject> KidParentGO;
    OutfitMode KidOutfitMode = OutfitMode::Automatic;
    /// Which parts of a costume replace the kid's own look.
    KidOutfitData KidOutfitDataToOverride = AllOutfitsEnabled;
    /// For a costume for the whole song: an asset enumeration's full name, ".", a member.
    std::string SongCustomOutfitAssetKey;
    /// For a costume per verse: the tag of the item mappings whose asset is the costume.
    std::string VerseOutfitTag;

    /// The first child of the kid's object; null when the kid's object is gone.
    Engine::SceneObject* GetKidDynamicGO() const;
    /// Loads the song's costume; a key naming no enumeration member is an error.
    Engine::Ref<Tech::Flow::Future<Physicals::StudentData>> LoadCustomOutfit(Tech::Vexel::Scope& scope) const;
};

/// One dressed kid: the look of the person it stands for, with a song's or a verse's costume
/// over the parts its mapping names.
class KidOutfitSetter : public Engine::Object {
public:
    /// Dressed as a classmate.
    KidOutfitSetter(const KidMappingData& mapping, Tech::Vexel::Scope& scope,
                    const CharacterCustomization::ClassMateData& classmate);
    /// Dressed as a named character.
    KidOutfitSetter(const KidMappingData& mapping, Tech::Vexel::Scope& scope, Stories::ActorNames actor);
    ~KidOutfitSetter() override;

    /// Puts the look on and reads the costumes; `songItemNames` holds an item name per slot.
    Tech::Flow::Routine Load(std::vector<std::string> songItemNames);
    /// A kid dressed per verse puts on the costume of item slot `itemID`, if it has one.
    void SetOutfit(int itemID);

    const KidMappingData& Mapping() const noexcept { return _mapping; }
    Stories::ActorNames Actor() const noexcept { return _actor; }
    /// The kid's own look with the costumes it wears; null until loaded.
    const Physicals::StudentData* MainOutfitData() const;
    /// The costume of each item slot; none where the item has none.
    const std::vector<std::optional<Physicals::StudentData>>& ItemOutfitData() const { return _itemOutfits; }
    Physicals::StudentOutfitHandler* Outfit() const { return _outfit.Get(); }

private:
    void Initialise(Physicals::StudentData outfit);
    void Wear(const Physicals::StudentData& costume);

    Tech::Vexel::Scope* _scope;
    KidMappingData _mapping;
    Stories::ActorNames _actor;
    Engine::Ref<Physicals::StudentOutfitHandler> _outfit;
    std::vector<std::optional<Physicals::StudentData>> _itemOutfits;
};

/// A kid's mouth, following the mouth curve of the clip the song's timeline plays on it.
class KidMouth {
public:
    KidMouth(Tech::Vexel::Scope& scope, const KidMappingData& mapping, Engine::Ref<KidOutfitSetter> setter);
    ~KidMouth();
    KidMouth(const KidMouth&) = delete;
    KidMouth& operator=(const KidMouth&) = delete;

    /// Once a frame: the kid's character, then the kid's object, gives the clip.
    void Update(const Engine::PlayableDirector* director);
    int MouthFrame() const;

    /// Tries one object: false when it has no animator or no clip of the timeline plays on it.
    bool AttempteToUpdateMouthAnim(Engine::SceneObject* object, const Engine::PlayableDirector* director);
    /// The clip the director plays on the animator now and the seconds into it; none when no
    /// track bound to it plays one.
    static std::optional<std::pair<Engine::Ref<Engine::AnimationClip>, double>>
    GetCurrentlyPlayingAnimationClipAndTime(const Engine::PlayableDirector& director,
                                            const Engine::Animator& animator);

private:
    std::unique_ptr<Physicals::StudentMouth> _mouth;
    KidMappingData _mapping;
    Engine::Ref<KidOutfitSetter> _setter;
};

} // namespace Client::Activities::Songs
