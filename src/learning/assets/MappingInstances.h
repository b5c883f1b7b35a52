#pragma once

#include "curriculum/CurriculumEnums.h"
#include "curriculum/DocumentID.h"

#include "engine/core/Errors.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

#include "framework/assets/AssetReferences.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/sound/AudioClip.h"

namespace GameWorld::Learning::Assets {

using Orvane::Curriculum::Data::CurriculumSpeaker;
using Orvane::Curriculum::Data::DocumentID;

/// What every loaded record of a document's assets is. Records own nothing: the assets
/// belong to the scope of the loader that filled them.
class IMappingInstance {
public:
    virtual ~IMappingInstance() = default;
};

/// The loaded assets of one curriculum document.
class MappingInstance : public Engine::Object, public IMappingInstance {
public:
    explicit MappingInstance(DocumentID documentId) : DocumentId(std::move(documentId)) {}
    const DocumentID DocumentId;
};

/// The loaded assets of two documents that are used together.
class LinkedMappingInstance : public Engine::Object, public IMappingInstance {
public:
    LinkedMappingInstance(DocumentID primary, DocumentID secondary)
        : PrimaryDocumentId(std::move(primary)), SecondaryDocumentId(std::move(secondary)) {}
    const DocumentID PrimaryDocumentId;
    const DocumentID SecondaryDocumentId;
};

class IconAssets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    Engine::Ref<Engine::Sprite> Sprite;
};

/// A word's spoken form and picture. A missing one stays empty and the game shows or says
/// nothing for it. `Picture` is the picture as a sprite and `Text` the word as written in
/// the teaching culture, both filled with the rest for the games that draw them.
class WordAssets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    WordAssets() : MappingInstance(DocumentID()) {}
    Engine::Ref<Engine::Sound::AudioClip> AudioClip;
    Engine::Ref<Engine::Texture2D> Texture;
    Engine::Ref<Engine::Sprite> Picture;
    std::string Text;
};

class PhonemeAssets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    Engine::Ref<Engine::Sound::AudioClip> AudioClip;
};

/// The clips of one spoken line, in playing order.
using SpokenAudio = std::vector<Engine::Ref<Engine::Sound::AudioClip>>;

class SimpleStructureAssets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    Engine::Ref<Engine::Texture2D> Image;
    std::map<CurriculumSpeaker, SpokenAudio> SpeakerToAudio;

    /// A speaker the loader was not asked for is a key-not-found error; HasSpeaker tells.
    const SpokenAudio& Get(CurriculumSpeaker speaker) const {
        auto found = SpeakerToAudio.find(speaker);
        if (found == SpeakerToAudio.end())
            throw Engine::InvalidOperationError("The given key '" +
                                                std::to_string(static_cast<int>(speaker)) +
                                                "' was not present in the dictionary.");
        return found->second;
    }
    const SpokenAudio& operator[](CurriculumSpeaker speaker) const { return Get(speaker); }
    bool HasSpeaker(CurriculumSpeaker speaker) const { return SpeakerToAudio.contains(speaker); }
    void AddSpokenAudio(CurriculumSpeaker speaker, SpokenAudio audio) {
        SpeakerToAudio.insert_or_assign(speaker, std::move(audio));
    }
};

/// A storybook's book data: the JSON document of its pages in the teaching culture.
class StorybookAssets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    Engine::Ref<Engine::TextAsset> BookData;
};

/// The picture template of a build-the-picture scene; the game loads and places it.
class BuildThePictureAssets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    std::optional<Tech::Vexel::AddressableAssetReferences::SceneNodeAssetReference> Mould;
};

/// The two picture templates of a find-five scene; the game loads and places them.
class Find5Assets : public MappingInstance {
public:
    using MappingInstance::MappingInstance;
    std::optional<Tech::Vexel::AddressableAssetReferences::SceneNodeAssetReference> ColoringMould;
    std::optional<Tech::Vexel::AddressableAssetReferences::SceneNodeAssetReference> SpotTheDifferenceMould;
};

class WordWithPhonicAssets : public LinkedMappingInstance {
public:
    using LinkedMappingInstance::LinkedMappingInstance;
    Engine::Ref<Assets::WordAssets> WordAssets;
    Engine::Ref<Assets::PhonemeAssets> PhonemeAssets;
};

} // namespace GameWorld::Learning::Assets
