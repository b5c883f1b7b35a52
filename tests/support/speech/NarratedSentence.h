#pragma once

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <string>

namespace Tech::Speech {

/// The narrator's British English recording of a curriculum sentence among the built assets in
/// `assets`, as the game ships it; empty when there is none. The sound catalogue of each assets
/// folder is read once, on the first call for it.
inline std::string NarratedSentence(const std::string& assets, const std::string& sentence) {
    static std::map<std::string, std::map<std::string, std::string>> narrated;
    auto [entry, first] = narrated.try_emplace(assets);
    auto& recordings = entry->second;
    if (first)
        if (std::ifstream in(assets + "/Curriculum/curriculumsounds.json"); in)
            for (const auto& sound : nlohmann::json::parse(in, nullptr, false)) {
                const auto key = sound.value("Key", "");
                if (sound.value("Voice", "") == "Narrator" && key.starts_with("sentences/en-GB/"))
                    recordings.try_emplace(sound.value("Text", ""), assets + "/Curriculum/" + key + ".ogg");
            }
    auto found = recordings.find(sentence);
    return found == recordings.end() ? std::string() : found->second;
}

} // namespace Tech::Speech
