#include "activities/WordListActivityAssetLoader.h"

#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>

namespace Client::Activities {

namespace {

constexpr std::string_view MapAddress = "curriculum/curriculumassetmap.json";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

template <class T>
Engine::Ref<T> TryLoad(const std::string& address) {
    try {
        return Engine::AssetStore::Load<T>(address);
    } catch (const std::exception& error) {
        Tech::General::Log::Warning("#Activities#[Activities] Could not load " + address + ": " +
                                    error.what());
        return {};
    }
}

} // namespace

std::unordered_map<std::string, WordListActivityAssetLoader::Paths>
WordListActivityAssetLoader::ParseAssetMap(const std::string& json) {
    std::unordered_map<std::string, Paths> rows;
    auto document = nlohmann::json::parse(json, nullptr, false);
    if (!document.is_array())
        return rows;
    for (const auto& row : document) {
        if (!row.is_object() || !row.contains("ID") || !row["ID"].is_string())
            continue;
        Paths paths;
        if (auto picture = row.find("TextureAssetReference"); picture != row.end() && picture->is_string())
            paths.Picture = picture->get<std::string>();
        else if (auto image = row.find("Image"); image != row.end() && image->is_string())
            paths.Picture = image->get<std::string>();
        if (auto audio = row.find("AudioAssetReference"); audio != row.end() && audio->is_object()) {
            paths.SoundUk = audio->value("EnglishUk", std::string());
            paths.SoundUs = audio->value("EnglishUs", std::string());
        }
        rows[row["ID"].get<std::string>()] = std::move(paths);
    }
    return rows;
}

const std::unordered_map<std::string, WordListActivityAssetLoader::Paths>&
WordListActivityAssetLoader::AssetMap() {
    static const std::unordered_map<std::string, Paths> map = [] {
        auto text = TryLoad<Engine::TextAsset>(std::string(MapAddress));
        if (!text) {
            Tech::General::Log::Warning("#Activities#[Activities] The curriculum's asset map is missing");
            return std::unordered_map<std::string, Paths>();
        }
        auto rows = ParseAssetMap(text->Text());
        Engine::AssetStore::Release(MapAddress);
        return rows;
    }();
    return map;
}

void WordListActivityAssetLoader::Load(
    const std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>& words) {
    const auto& map = AssetMap();
    for (const auto& word : words) {
        if (!word)
            continue;
        std::string id = word->ElementID().ToString();
        if (_assets.contains(id))
            continue;
        auto assets = Engine::New<WordAssets>();
        assets->Text = word->ElementName();
        if (auto row = map.find(id); row != map.end()) {
            if (!row->second.Picture.empty()) {
                try {
                    assets->Picture =
                        Engine::RenderAssets::LoadSprite(Lower("curriculum/" + row->second.Picture));
                } catch (const std::exception& error) {
                    Tech::General::Log::Warning("#Activities#[Activities] No picture for " + assets->Text +
                                                ": " + error.what());
                }
            }
            if (!row->second.SoundUk.empty())
                assets->Sound =
                    TryLoad<Engine::Sound::AudioClip>(Lower("curriculum/" + row->second.SoundUk + ".ogg"));
        }
        _assets[id] = assets;
    }
}

Engine::Ref<WordAssets> WordListActivityAssetLoader::Get(const std::string& documentId) const {
    auto found = _assets.find(documentId);
    return found == _assets.end() ? Engine::Ref<WordAssets>() : found->second;
}

void WordListActivityAssetLoader::Set(const std::string& documentId, Engine::Ref<WordAssets> assets) {
    _assets[documentId] = std::move(assets);
}

} // namespace Client::Activities
