#pragma once

#include "framework/assets/AssetReferences.h"

#include "engine/core/Errors.h"

#include "curriculum/CurriculumLocale.h"
#include "curriculum/Language.h"

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace Engine {
class TextAsset;
}

namespace GameWorld::Learning::Assets {

using Orvane::Curriculum::Data::TeachingCulture;
namespace Refs = Tech::Vexel::AddressableAssetReferences;

/// A storybook's book data, a page's and a spread's, and a who-is-it game's: JSON documents.
struct BookDataAssetReference : Refs::TypedReference<Engine::TextAsset> {
    using TypedReference::TypedReference;
};
struct PageDataAssetReference : Refs::TypedReference<Engine::TextAsset> {
    using TypedReference::TypedReference;
};
struct SpreadDataAssetReference : Refs::TypedReference<Engine::TextAsset> {
    using TypedReference::TypedReference;
};
struct WhoIsItDataAssetReference : Refs::TypedReference<Engine::TextAsset> {
    using TypedReference::TypedReference;
};
/// A document's mapping asset; its key is the mapping's identity (its GUID).
struct CurriculumAssetMappingAssetReference : Refs::TypedReference<Engine::TextAsset> {
    using TypedReference::TypedReference;
    const std::string& AssetGUID() const noexcept { return RuntimeKey; }
};

/// One recording of an asset for each teaching culture. The current teaching culture picks
/// the entry at the moment of the request, with no fallback: a culture without an entry has
/// no recording.
template <class TAsset, class TAssetRef>
class LocalisedAssetReference {
public:
    using Dictionary = std::map<TeachingCulture, TAssetRef>;

    LocalisedAssetReference() = default;
    LocalisedAssetReference(TAssetRef british, TAssetRef american) {
        _internalDictionary.emplace(TeachingCulture::EnglishUk, std::move(british));
        _internalDictionary.emplace(TeachingCulture::EnglishUs, std::move(american));
    }
    explicit LocalisedAssetReference(Dictionary dictionary) : _internalDictionary(std::move(dictionary)) {}

    void SetInternalDictionary(Dictionary dictionary) { _internalDictionary = std::move(dictionary); }
    const Dictionary& InternalDictionary() const noexcept { return _internalDictionary; }
    void Set(TeachingCulture culture, TAssetRef reference) {
        _internalDictionary.insert_or_assign(culture, std::move(reference));
    }

    /// The entry of the current teaching culture; what every loader asks for.
    std::optional<TAssetRef> Get() const {
        return Get(Orvane::Curriculum::Data::CurriculumLocale::CurrentTeachingCulture());
    }
    std::optional<TAssetRef> Get(TeachingCulture culture) const {
        auto found = _internalDictionary.find(culture);
        if (found == _internalDictionary.end())
            return std::nullopt;
        return found->second;
    }
    std::optional<TAssetRef> operator[](TeachingCulture culture) const { return Get(culture); }

    static std::vector<TeachingCulture> GetKeyValues() {
        return {TeachingCulture::EnglishUk, TeachingCulture::EnglishUs};
    }

    /// Whether every other culture has a recording of its own, distinct from the British one;
    /// true as well with no other entry.
    bool IsLocalised() const {
        auto british = _internalDictionary.find(TeachingCulture::EnglishUk);
        for (const auto& [culture, reference] : _internalDictionary) {
            if (culture == TeachingCulture::EnglishUk)
                continue;
            if (british != _internalDictionary.end() && british->second.RuntimeKey == reference.RuntimeKey)
                return false;
        }
        return true;
    }

    /// The stored form: parallel lists of cultures and references, rebuilt from the dictionary.
    std::pair<std::vector<TeachingCulture>, std::vector<TAssetRef>> Serialize() const {
        std::pair<std::vector<TeachingCulture>, std::vector<TAssetRef>> lists;
        for (const auto& [culture, reference] : _internalDictionary) {
            lists.first.push_back(culture);
            lists.second.push_back(reference);
        }
        return lists;
    }
    /// Rebuilds the dictionary from the stored lists; lists of different lengths or a culture
    /// named twice are an argument error.
    void Deserialize(const std::vector<TeachingCulture>& cultures, const std::vector<TAssetRef>& references) {
        if (cultures.size() != references.size())
            throw Engine::InvalidArgumentError("The stored cultures and references differ in length");
        Dictionary dictionary;
        for (size_t i = 0; i < references.size(); ++i)
            if (!dictionary.emplace(cultures[i], references[i]).second)
                throw Engine::InvalidArgumentError("A culture is stored twice");
        _internalDictionary = std::move(dictionary);
    }

private:
    Dictionary _internalDictionary;
};

using LocalisedAudioAssetReference =
    LocalisedAssetReference<Engine::Sound::AudioClip, Refs::AudioClipAssetReference>;
using LocalisedBookDataAssetReference = LocalisedAssetReference<Engine::TextAsset, BookDataAssetReference>;

/// Editor help that turns a picked asset into its two culture variants. Outside the editor no
/// variants are known, so every conversion yields none.
class LocalisedAssetRefHelper {
public:
    static void ConvertToLocalisedGuid(const std::string& asset, std::optional<std::string>& britishGuid,
                                       std::optional<std::string>& americanGuid) {
        (void)asset;
        britishGuid.reset();
        americanGuid.reset();
    }
    /// One reference per culture variant of the asset; none for either without its GUID.
    template <class TAssetRef>
    static void ToLocalisedAssetRefs(const std::string& asset,
                                     const std::function<TAssetRef(const std::string&)>& makeReference,
                                     std::optional<TAssetRef>& british, std::optional<TAssetRef>& american) {
        std::optional<std::string> uk, us;
        ConvertToLocalisedGuid(asset, uk, us);
        british = uk ? std::optional<TAssetRef>(makeReference(*uk)) : std::nullopt;
        american = us ? std::optional<TAssetRef>(makeReference(*us)) : std::nullopt;
    }
    /// The localised reference over both variants; none unless the asset has both.
    template <class TAssetRef, class TLocalisedAssetRef>
    static std::optional<TLocalisedAssetRef> ToLocalisedAssetRef(
        const std::string& asset, const std::function<TAssetRef(const std::string&)>& makeReference,
        const std::function<TLocalisedAssetRef(const TAssetRef&, const TAssetRef&)>& makeLocalised) {
        std::optional<TAssetRef> british, american;
        ToLocalisedAssetRefs<TAssetRef>(asset, makeReference, british, american);
        if (!british || !american)
            return std::nullopt;
        return makeLocalised(*british, *american);
    }
    static std::optional<LocalisedAudioAssetReference> ToLocalisedAudioAssetRef(const std::string& clip) {
        return ToLocalisedAssetRef<Refs::AudioClipAssetReference, LocalisedAudioAssetReference>(
            clip, [](const std::string& guid) { return Refs::AudioClipAssetReference(guid); },
            [](const Refs::AudioClipAssetReference& uk, const Refs::AudioClipAssetReference& us) {
                return LocalisedAudioAssetReference(uk, us);
            });
    }
};

} // namespace GameWorld::Learning::Assets
