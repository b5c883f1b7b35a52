/*
 * Reads a who-is-it game from JSON into plain structs, turning each stored address into an asset
 * reference through CurriculumAssetMapping without loading anything. Wrong structure throws, while
 * optional text fields that are missing or unusable are just left unset. Clues are read before
 * options, because each option's rules are checked against the number of clues.
 */
#include "learning/assets/WhoIsItData.h"

#include "learning/assets/CurriculumAssetMappings.h"

#include "engine/core/Errors.h"

#include <nlohmann/json.hpp>

namespace GameWorld::Learning::Assets {

namespace {

using nlohmann::json;

// A missing field, a value that is no string and an empty string all give nullopt, so callers need
// only one check.
std::optional<std::string> Text(const json& object, const char* field) {
    auto found = object.find(field);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        return std::nullopt;
    return found->get<std::string>();
}

// Returns a reference into the given object, which must outlive it. A missing field gives the
// shared static empty list, so loops over it simply do nothing.
const json& List(const json& object, const char* field) {
    static const json empty = json::array();
    auto found = object.find(field);
    if (found == object.end())
        return empty;
    if (!found->is_array())
        throw Engine::InvalidArgumentError(std::string("A who-is-it game's \"") + field +
                                           "\" must be a list");
    return *found;
}

} // namespace

WhoIsItData WhoIsItData::Read(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so ends in the same error as a wrong top-level type.
    auto document = json::parse(text, nullptr, false);
    if (!document.is_object())
        throw Engine::InvalidArgumentError("A who-is-it game's data must be a JSON object");
    WhoIsItData data;
    for (const auto& row : List(document, "Clues")) {
        if (!row.is_object())
            throw Engine::InvalidArgumentError("A who-is-it clue must be an object");
        ClueData clue;
        for (const auto& clip : List(row, "PromptReferences")) {
            if (!clip.is_object())
                throw Engine::InvalidArgumentError("A clue's spoken part names a recording for each culture");
            LocalisedAudioAssetReference recording;
            if (auto uk = Text(clip, "EnglishUk"))
                recording.Set(TeachingCulture::EnglishUk,
                              Refs::AudioClipAssetReference(CurriculumAssetMapping::Address(*uk)));
            if (auto us = Text(clip, "EnglishUs"))
                recording.Set(TeachingCulture::EnglishUs,
                              Refs::AudioClipAssetReference(CurriculumAssetMapping::Address(*us)));
            // Added even when neither culture names a recording, so the clue keeps one entry per
            // stored part.
            clue.PromptReferences.push_back(std::move(recording));
        }
        if (auto sprite = Text(row, "ClothesSpriteAssetReference"))
            clue.ClothesSpriteAssetReference =
                Refs::TextureAssetReference(CurriculumAssetMapping::Address(*sprite));
        clue.Hint = Text(row, "Hint").value_or("");
        data.Clues.push_back(std::move(clue));
    }
    for (const auto& row : List(document, "Options")) {
        if (!row.is_object())
            throw Engine::InvalidArgumentError("A who-is-it character must be an object");
        WhoIsItOptionData option;
        if (auto sprite = Text(row, "SpriteAssetReference"))
            option.SpriteAssetReference =
                Refs::TextureAssetReference(CurriculumAssetMapping::Address(*sprite));
        for (const auto& rule : List(row, "ViolatedRules")) {
            // The type is tested first, so get runs only on integers, and the comparison in 64
            // bits keeps a huge number from being cut into range. With three clues, 0 to 2 pass
            // and 3 or -1 throws.
            if (!rule.is_number_integer() || rule.get<int64_t>() < 0 ||
                rule.get<int64_t>() >= static_cast<int64_t>(data.Clues.size()))
                throw Engine::InvalidArgumentError("A character breaks a clue that the game does not give");
            option.ViolatedRules.push_back(rule.get<int32_t>());
        }
        data.Options.push_back(std::move(option));
    }
    return data;
}

} // namespace GameWorld::Learning::Assets
