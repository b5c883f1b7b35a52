#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

namespace Tech::Speech {

/// The narrator's British English recording of a curriculum sentence among the built assets in
/// `assets`, as the game ships it; empty when there is none.
inline std::string NarratedSentence(const std::string& assets, const std::string& sentence) {
    std::ifstream in(assets + "/Curriculum/curriculumsounds.json");
    if (!in)
        return {};
    for (const auto& sound : nlohmann::json::parse(in, nullptr, false)) {
        const auto key = sound.value("Key", "");
        if (sound.value("Text", "") == sentence && sound.value("Voice", "") == "Narrator" &&
            key.starts_with("sentences/en-GB/"))
            return assets + "/Curriculum/" + key + ".ogg";
    }
    return {};
}

} // namespace Tech::Speech
