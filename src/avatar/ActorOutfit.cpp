/*
 * Keeps one process-wide table of the named characters' looks and answers requests for a look from
 * it. A load goes from file to text to a table built aside, which then takes the old one's place
 * whole. A request walks the table from the front; a character it lacks gets a look made on the
 * spot and not stored, so asking twice makes two separate looks.
 */
#include "avatar/ActorOutfit.h"

#include "engine/core/Errors.h"
#include "engine/core/FileBytes.h"

#include "framework/general/Rand.h"

#include <nlohmann/json.hpp>

namespace Client::CharacterCustomization {

namespace {

std::vector<std::pair<Stories::ActorNames, ActorOutfit::Look>>& Table() {
    static std::vector<std::pair<Stories::ActorNames, ActorOutfit::Look>> table;
    return table;
}

} // namespace

void ActorOutfit::Load(std::string_view json) {
    auto document = nlohmann::json::parse(json, nullptr, false);
    if (document.is_discarded() || !document.is_object() || !document.contains("Looks") ||
        !document["Looks"].is_array())
        throw Engine::InvalidOperationError("Character looks: expected an object with a \"Looks\" list");
    // Filled aside, so a bad entry that throws halfway leaves the looks in use as they were.
    std::vector<std::pair<Stories::ActorNames, Look>> table;
    for (const auto& item : document["Looks"]) {
        if (!item.is_object() || !item.contains("Actor") || !item["Actor"].is_string())
            throw Engine::InvalidOperationError("Character looks: every look needs its \"Actor\"");
        auto actor = Engine::TryParseEnum<Stories::ActorNames>(item["Actor"].get<std::string>());
        if (!actor)
            throw Engine::InvalidOperationError("Character looks: unknown actor '" +
                                                item["Actor"].get<std::string>() + "'");
        // A repeated actor is kept here too, but `Get` stops at the first, so the earlier entry
        // wins.
        table.emplace_back(*actor, std::make_shared<Physicals::StudentData>(
                                       Physicals::StudentData::LoadFromText(item.dump(), false)));
    }
    Table() = std::move(table);
}

void ActorOutfit::LoadFile(const std::string& path) {
    auto text = Engine::ReadFileBytes(path);
    if (!text)
        throw Engine::InvalidOperationError("Character looks: cannot read " + path);
    Load(*text);
}

const std::vector<std::pair<Stories::ActorNames, ActorOutfit::Look>>& ActorOutfit::ActorOutfitData() {
    return Table();
}

ActorOutfit::Look ActorOutfit::Get(Stories::ActorNames actor,
                                   std::optional<Orvane::Wrenfold::Shared::Gender> gender) {
    for (const auto& [name, look] : Table())
        if (name == actor)
            return look;
    using Orvane::Wrenfold::Shared::Gender;
    auto look = std::make_shared<Physicals::StudentData>();
    look->Name = Engine::EnumName(actor);
    // The coin is tossed only when no gender was given, so a given one draws nothing from the
    // generator here.
    look->Gender = gender ? *gender : (Tech::General::Rand::NextBool(0.5f) ? Gender::Boy : Gender::Girl);
    look->RandomizeLooks();
    look->DefaultOutfits();
    look->RandomizeHat();
    return look;
}

} // namespace Client::CharacterCustomization
