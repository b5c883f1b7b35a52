/*
 * Parses the stored JSON of one document's assets into the mapping class its "$type" names,
 * turning each path into a lower-case store address on the way. Read does the dispatch and calls
 * small field readers, which answer a missing or malformed field with an empty optional so that
 * one absent asset does not reject the whole document. Speaker audio passes through
 * SerializedFormat, so parsed rows and round-tripped mappings are built by the same Deserialize.
 * Nothing is loaded here: the result holds references only.
 */
#include "learning/assets/CurriculumAssetMappings.h"

#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <string_view>

namespace GameWorld::Learning::Assets {

namespace {

using nlohmann::json;

// The match is exact and case-sensitive, so "englishuk" yields nothing. Both callers treat an
// empty result as an entry to skip, not as an error.
std::optional<TeachingCulture> CultureNamed(const std::string& name) {
    if (name == "EnglishUk")
        return TeachingCulture::EnglishUk;
    if (name == "EnglishUs")
        return TeachingCulture::EnglishUs;
    return std::nullopt;
}

// A missing field, a non-string and an empty string all give an empty optional. The empty check
// matters because Address("") would otherwise produce the bare folder "curriculum/".
template <class TRef>
std::optional<TRef> ReadReference(const json& document, const char* field) {
    auto found = document.find(field);
    if (found == document.end() || !found->is_string() || found->get<std::string>().empty())
        return std::nullopt;
    return TRef(CurriculumAssetMapping::Address(found->get<std::string>()));
}

/// {"EnglishUk": path, "EnglishUs": path}; unknown cultures are skipped.
template <class TLocalised, class TRef>
std::optional<TLocalised> ReadLocalised(const json& document, const char* field) {
    auto found = document.find(field);
    if (found == document.end() || !found->is_object())
        return std::nullopt;
    // From here a result is returned even if no entry survives: {} gives a present but empty
    // reference, while an absent field gives nullopt.
    TLocalised localised;
    for (const auto& [name, path] : found->items())
        if (auto culture = CultureNamed(name);
            culture && path.is_string() && !path.get<std::string>().empty())
            localised.Set(*culture, TRef(CurriculumAssetMapping::Address(path.get<std::string>())));
    return localised;
}

/// A template's address in the content as it stands, in lower case as the store keeps it.
std::optional<Refs::SceneNodeAssetReference> ReadTemplate(const json& document, const char* field) {
    auto found = document.find(field);
    if (found == document.end() || !found->is_string() || found->get<std::string>().empty())
        return std::nullopt;
    std::string address = found->get<std::string>();
    // Unlike Address, this adds no "curriculum/" prefix. The lambda takes an unsigned char because
    // std::tolower is undefined for negative values other than EOF, which a signed char holding a
    // non-ASCII byte would pass.
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return Refs::SceneNodeAssetReference(std::move(address));
}

} // namespace

// The fallback depends on a missing entry, not on an empty list: a culture stored with no clips
// returns its own empty list. The pointer refers into the map, so it must not outlive this object.
const TeachingTranslatableSimpleStructureAudio::Clips*
TeachingTranslatableSimpleStructureAudio::Get(TeachingCulture culture) const {
    if (auto found = _clips.find(culture); found != _clips.end())
        return &found->second;
    if (auto found = _clips.find(TeachingCulture::EnglishUk); found != _clips.end())
        return &found->second;
    return nullptr;
}

SpeakerAudioMapping::SerializedFormat SpeakerAudioMapping::Serialize() const {
    SerializedFormat data;
    data.Speaker = Speaker;
    // The map holds one entry per culture and iterates in the order of the enum's values, so the
    // records have no duplicates and a stable order.
    for (const auto& [culture, clips] : Audio.All())
        data.Audio.push_back({culture, clips});
    return data;
}

SpeakerAudioMapping SpeakerAudioMapping::Deserialize(const SerializedFormat& data) {
    SpeakerAudioMapping mapping;
    mapping.Speaker = data.Speaker;
    for (const auto& record : data.Audio)
        mapping.Audio.Set(record.Culture, record.AssetReferences);
    return mapping;
}

// The path is lowered before the root is tested, so the test ignores case.
// "Assets/InternalAssets/UI/Star.png" becomes "assets/internalassets/ui/star.png", while
// "Words/Cat.png" becomes "curriculum/words/cat.png". The root's trailing slash keeps a sibling
// folder such as "Assets/InternalAssetsOld" from matching.
std::string CurriculumAssetMapping::Address(const std::string& path) {
    constexpr std::string_view InternalRoot = "assets/internalassets/";
    std::string address = path;
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (address.starts_with(InternalRoot))
        return address;
    address = "curriculum/" + path;
    std::transform(address.begin(), address.end(), address.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return address;
}

Engine::Ref<CurriculumAssetMapping> CurriculumAssetMapping::Read(const std::string& text) {
    // With exceptions switched off, malformed text gives a discarded value. That is not an object,
    // so it ends in the same InvalidArgumentError as a document of the wrong shape.
    auto document = json::parse(text, nullptr, false);
    // The order of the tests matters: operator[] on a non-const document inserts a null for a
    // missing key and throws on most non-objects, so it runs only after the first two tests pass.
    if (!document.is_object() || !document.contains("$type") || !document["$type"].is_string())
        throw Engine::InvalidArgumentError("A curriculum asset mapping must be an object with a \"$type\"");
    std::string type = document["$type"].get<std::string>();
    Engine::Ref<CurriculumAssetMapping> mapping;
    if (type == "CurriculumIconAssetMapping") {
        auto icon = Engine::New<CurriculumIconAssetMapping>();
        icon->Sprite = ReadReference<Refs::SpriteAssetReference>(document, "Sprite");
        mapping = icon;
    } else if (type == "CurriculumWordAssetMapping") {
        auto word = Engine::New<CurriculumWordAssetMapping>();
        word->AudioAssetReference =
            ReadLocalised<LocalisedAudioAssetReference, Refs::AudioClipAssetReference>(document,
                                                                                       "AudioAssetReference");
        word->TextureAssetReference =
            ReadReference<Refs::TextureAssetReference>(document, "TextureAssetReference");
        mapping = word;
    } else if (type == "PhonemeAssetMapping") {
        auto phoneme = Engine::New<PhonemeAssetMapping>();
        // This field is not optional, so a missing one becomes an empty reference, whose Get
        // returns nothing for either culture.
        phoneme->AudioAssetReference =
            ReadLocalised<LocalisedAudioAssetReference, Refs::AudioClipAssetReference>(document,
                                                                                       "AudioAssetReference")
                .value_or(LocalisedAudioAssetReference());
        mapping = phoneme;
    } else if (type == "SimpleStructureAssetMapping") {
        auto structure = Engine::New<SimpleStructureAssetMapping>();
        structure->Image = ReadReference<Refs::TextureAssetReference>(document, "Image");
        // Without the field the loop runs over an empty array and the structure has no audio. A
        // row that is not an object is dropped and the others are kept.
        for (const auto& row : document.value("AudioMappings", json::array())) {
            if (!row.is_object())
                continue;
            SpeakerAudioMapping::SerializedFormat data;
            // A missing speaker reads as 0, and the number is cast to the enum as it stands.
            data.Speaker = static_cast<Orvane::Curriculum::Data::CurriculumSpeaker>(row.value("Speaker", 0));
            // The copy needs a name of its own: items() only refers to its object, and a temporary
            // inside the loop header could be destroyed before the first pass.
            const json audio = row.value("Audio", json::object());
            for (const auto& [name, clips] : audio.items()) {
                auto culture = CultureNamed(name);
                if (!culture || !clips.is_array())
                    continue;
                SpeakerAudioMapping::SerializedFormat::LocalisedAudio record{*culture, {}};
                // Array order becomes playing order. For example, ["A.wav", 7, "B.wav"] gives
                // "curriculum/a.wav" then "curriculum/b.wav", the number being passed over.
                for (const auto& clip : clips)
                    if (clip.is_string())
                        record.AssetReferences.emplace_back(Address(clip.get<std::string>()));
                data.Audio.push_back(std::move(record));
            }
            // A row with no usable audio is still added, with its speaker and no clips.
            structure->AudioMappings.push_back(SpeakerAudioMapping::Deserialize(data));
        }
        mapping = structure;
    } else if (type == "StorybookAssetMapping") {
        auto book = Engine::New<StorybookAssetMapping>();
        book->BookDataAssetReference = ReadLocalised<LocalisedBookDataAssetReference, BookDataAssetReference>(
                                           document, "BookDataAssetReference")
                                           .value_or(LocalisedBookDataAssetReference());
        mapping = book;
    } else if (type == "WhoIsItAssetMapping") {
        auto game = Engine::New<WhoIsItAssetMapping>();
        game->WhoIsItDataAssetReference =
            ReadReference<WhoIsItDataAssetReference>(document, "WhoIsItDataAssetReference");
        mapping = game;
    } else if (type == "BuildThePictureAssetMapping") {
        auto picture = Engine::New<BuildThePictureAssetMapping>();
        picture->Mould = ReadTemplate(document, "Mould");
        mapping = picture;
    } else if (type == "Find5AssetMapping") {
        auto find5 = Engine::New<Find5AssetMapping>();
        find5->ColoringMould = ReadTemplate(document, "ColoringMould");
        find5->SpotTheDifferenceMould = ReadTemplate(document, "SpotTheDifferenceMould");
        mapping = find5;
    } else {
        // Throwing here ensures that mapping is set when the shared field is filled below. A new
        // kind needs its own branch above.
        throw Engine::InvalidArgumentError("There is no curriculum asset mapping of the kind " + type);
    }
    // A document without this field leaves the identifier empty and is still accepted.
    mapping->CurriculumDocumentId = document.value("CurriculumDocumentId", std::string());
    return mapping;
}

} // namespace GameWorld::Learning::Assets
