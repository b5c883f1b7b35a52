#pragma once

#include "activities/WordAssets.h"

#include "learning/LearningElement.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Client::Activities {

/// Loads the picture and the spoken word of every word a game is played with, as the
/// curriculum's asset map names them, and keeps them for the game's life.
class WordListActivityAssetLoader {
public:
    /// Where a word's picture and sound live below the asset folder.
    struct Paths {
        std::string Picture;
        std::string SoundUk;
        std::string SoundUs;
    };

    /// Loads what the given words need; words already loaded are kept as they are.
    void Load(const std::vector<GameWorld::Learning::Core::Elements::LearningElementRef>& words);
    /// The assets of a word by its document identifier; none when it was never loaded.
    Engine::Ref<WordAssets> Get(const std::string& documentId) const;
    /// Adds or replaces a word's assets (games and tests that bring their own).
    void Set(const std::string& documentId, Engine::Ref<WordAssets> assets);

    /// The asset map's rows by document identifier, read once from the curriculum folder.
    /// Empty when the map is missing or unreadable (logged).
    static const std::unordered_map<std::string, Paths>& AssetMap();
    /// Reads an asset map document; rows without an identifier are skipped.
    static std::unordered_map<std::string, Paths> ParseAssetMap(const std::string& json);

private:
    std::unordered_map<std::string, Engine::Ref<WordAssets>> _assets;
};

} // namespace Client::Activities
