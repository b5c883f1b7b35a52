/*
 * Fills a scene component's list of outfit files from the JSON of its template, replacing what the
 * list held before.
 */
#include "world/actors/StudentOutfitSpecifier.h"

#include "engine/scene/TemplateReader.h"

#include <nlohmann/json.hpp>

namespace Client::Physicals {

void StudentOutfitSpecifier::Register() {
    Engine::ComponentTypes::Register<StudentOutfitSpecifier>("StudentOutfitSpecifier");
}

void StudentOutfitSpecifier::Read(Engine::TemplateReader& reader) {
    StudentOutfitJsons.clear();
    const auto& json = reader.Json();
    // Indexing a const JSON object needs the key to exist, so a template without "files" must skip
    // the loop.
    if (json.contains("files"))
        for (const auto& file : json["files"])
            StudentOutfitJsons.push_back(file.get<std::string>());
}

} // namespace Client::Physicals
