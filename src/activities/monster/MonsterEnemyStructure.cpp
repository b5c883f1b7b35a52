/*
 * Fills a monster's template component from the template's JSON. A key that is present replaces
 * the field's value, and an absent one leaves it as it was, so a template that names no animator
 * states keeps the defaults such as "Run" and "Idle". A value of the wrong kind is reported
 * through the reader's Fail, with the key in the message.
 */
#include "activities/monster/MonsterEnemyStructure.h"

#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::Activities::Monster {

namespace {

void ReadText(Engine::TemplateReader& reader, const char* key, std::string& into) {
    const auto& json = reader.Json();
    if (auto it = json.find(key); it != json.end()) {
        if (!it->is_string())
            reader.Fail(std::string("\"") + key + "\" is a text");
        into = it->get<std::string>();
    }
}

void ReadTexts(Engine::TemplateReader& reader, const char* key, std::vector<std::string>& into) {
    const auto& json = reader.Json();
    auto it = json.find(key);
    if (it == json.end())
        return;
    if (!it->is_array())
        reader.Fail(std::string("\"") + key + "\" is a list of paths below the monster");
    // The template's list replaces what the field held and is not added to it; an empty list in
    // the template therefore empties the field.
    into.clear();
    for (const auto& path : *it) {
        if (!path.is_string())
            reader.Fail(std::string("\"") + key + "\" is a list of paths below the monster");
        into.push_back(path.get<std::string>());
    }
}

} // namespace

void MonsterEnemyStructure::Read(Engine::TemplateReader& reader) {
    ReadText(reader, "carry-at-bone", CarryAtBone);
    ReadTexts(reader, "variant-renderers", VariantRenderers);
    ReadTexts(reader, "keep-one-random-element-1", KeepOneRandomElement1);
    ReadTexts(reader, "keep-one-random-element-2", KeepOneRandomElement2);
    ReadText(reader, "jump-in", AnimStateNameJumpIn);
    ReadText(reader, "jump-out", AnimStateNameJumpOut);
    ReadText(reader, "run", AnimStateNameRun);
    ReadText(reader, "run-carry", AnimStateNameRunCarry);
    ReadText(reader, "idle", AnimStateNameIdle);
    ReadText(reader, "grab", AnimStateNameGrab);
    ReadText(reader, "kill", AnimStateNameKill);
    ReadText(reader, "block", AnimStateNameBlock);
}

// The name given here is the one the component type is registered under, so templates depend on
// its spelling.
void MonsterEnemyStructure::Register() {
    Engine::ComponentTypes::Register<MonsterEnemyStructure>("MonsterEnemyStructure");
}

} // namespace Client::Activities::Monster
