#pragma once

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace Client::ScriptableObjects {

/// A list of animator controllers, by asset address.
struct AnimatorControllerListSO {
    std::vector<std::string> List;
    static AnimatorControllerListSO FromJson(const nlohmann::json& json);
};

/// How an avatar preview is dressed and animated.
struct StudentCustomSO {
    enum class SelectMode : int32_t { Default = 0, Random = 1, JsonFile = 2, AssetMapper = 3 };
    SelectMode Select = SelectMode::Default;
    std::vector<std::string> StudentOutfitJsons;
    std::string CustomOutfitName;
    std::string AnimatorController;
    std::string AnimationName;
    bool BeginWithDefaultAnimation = false;
    std::vector<std::string> Props;
    /// The bone each prop hangs from, by the prop's index.
    std::vector<std::string> PropBones;
    /// The animation each prop plays in step, by the prop's index.
    std::vector<std::string> PropSyncAnims;
    static StudentCustomSO FromJson(const nlohmann::json& json);
};

} // namespace Client::ScriptableObjects

namespace Client::ScriptableObjects::Data {

/// The picture of one progression level's button on the parents' progress page.
struct ProgressionButtonAsset {
    std::string SpriteAssetReference;
    std::string DocumentID;
};

/// The progress page's pictures, one entry for each level document.
struct LearningProgressPageAssets {
    std::vector<ProgressionButtonAsset> ProgressionButtonAssets;
    /// The first entry for the level, or null.
    const ProgressionButtonAsset* For(const std::string& documentId) const;
    /// Unknown fields are ignored; a member of the wrong type throws.
    static LearningProgressPageAssets FromJson(const nlohmann::json& json);
};

} // namespace Client::ScriptableObjects::Data
