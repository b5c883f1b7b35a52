#pragma once

#include "learning/assets/LocalisedAssetReference.h"

#include "curriculum/CurriculumEnums.h"

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include <optional>
#include <string>
#include <vector>

namespace GameWorld::Learning::Assets {

/// The clips of one spoken sentence for each teaching culture, in playing order. A culture
/// without clips falls back to the British ones.
class TeachingTranslatableSimpleStructureAudio {
public:
    using Clips = std::vector<Refs::AudioClipAssetReference>;
    void Set(TeachingCulture culture, Clips clips) { _clips.insert_or_assign(culture, std::move(clips)); }
    /// The culture's list, else the British list, else none.
    const Clips* Get(TeachingCulture culture) const;
    const std::map<TeachingCulture, Clips>& All() const noexcept { return _clips; }

private:
    std::map<TeachingCulture, Clips> _clips;
};

/// The recordings of one speaker for one sentence structure.
class SpeakerAudioMapping {
public:
    /// The stored form: the speaker and one record for each culture that has clips.
    struct SerializedFormat {
        struct LocalisedAudio {
            TeachingCulture Culture = TeachingCulture::EnglishUk;
            std::vector<Refs::AudioClipAssetReference> AssetReferences;
        };
        Orvane::Curriculum::Data::CurriculumSpeaker Speaker{};
        std::vector<LocalisedAudio> Audio;
    };

    Orvane::Curriculum::Data::CurriculumSpeaker Speaker{};
    TeachingTranslatableSimpleStructureAudio Audio;

    SerializedFormat Serialize() const;
    /// A later record of one culture replaces an earlier one.
    static SpeakerAudioMapping Deserialize(const SerializedFormat& data);
};

/// The assets of one curriculum document. Each kind of content has its own mapping; the map
/// does not record the kind, so whoever loads one names the kind it expects.
class CurriculumAssetMapping : public Engine::Object {
public:
    std::string CurriculumDocumentId;

    /// A mapping from its stored JSON ("$type" names the kind). References are paths below
    /// the curriculum folder and become store addresses. Throws InvalidArgumentError for a
    /// document that is no mapping.
    static Engine::Ref<CurriculumAssetMapping> Read(const std::string& json);
    /// The store address of a path below the curriculum folder; a path below the internal
    /// assets' root ("Assets/InternalAssets/...") names an asset of the application's own.
    static std::string Address(const std::string& path);
};

class CurriculumIconAssetMapping : public CurriculumAssetMapping {
public:
    std::optional<Refs::SpriteAssetReference> Sprite;
};

class CurriculumWordAssetMapping : public CurriculumAssetMapping {
public:
    std::optional<LocalisedAudioAssetReference> AudioAssetReference;
    std::optional<Refs::TextureAssetReference> TextureAssetReference;
};

class PhonemeAssetMapping : public CurriculumAssetMapping {
public:
    LocalisedAudioAssetReference AudioAssetReference;
};

class SimpleStructureAssetMapping : public CurriculumAssetMapping {
public:
    std::vector<SpeakerAudioMapping> AudioMappings;
    std::optional<Refs::TextureAssetReference> Image;
};

class StorybookAssetMapping : public CurriculumAssetMapping {
public:
    LocalisedBookDataAssetReference BookDataAssetReference;
};

/// A who-is-it game's data asset, which names its clues' and characters' pictures and sounds.
class WhoIsItAssetMapping : public CurriculumAssetMapping {
public:
    std::optional<WhoIsItDataAssetReference> WhoIsItDataAssetReference;
};

/// The picture template of a build-the-picture scene. Templates are named by their address in
/// the content, not by a path below the curriculum folder, which holds none.
class BuildThePictureAssetMapping : public CurriculumAssetMapping {
public:
    std::optional<Refs::SceneNodeAssetReference> Mould;
};

/// The two pictures of a find-five scene: the one coloured in and the pair of differences.
class Find5AssetMapping : public CurriculumAssetMapping {
public:
    std::optional<Refs::SceneNodeAssetReference> ColoringMould;
    std::optional<Refs::SceneNodeAssetReference> SpotTheDifferenceMould;
};

} // namespace GameWorld::Learning::Assets
