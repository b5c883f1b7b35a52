/*
 * Turns parsed JSON into the plain structures that describe animator lists, avatar previews and
 * progress page pictures. Every field goes through one helper that overwrites a default only when
 * the key is present and not null, so sparse documents are accepted. Level pictures are then
 * looked up by document id.
 */
#include "app/widgets/DataAssets.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace Client::ScriptableObjects {

namespace {
// A value of the wrong type makes the library's conversion throw, and the exception passes through
// to the caller of FromJson.
template <class T>
void Take(const nlohmann::json& json, const char* key, T& into) {
    if (auto found = json.find(key); found != json.end() && !found->is_null())
        into = found->get<T>();
}
} // namespace

AnimatorControllerListSO AnimatorControllerListSO::FromJson(const nlohmann::json& json) {
    AnimatorControllerListSO list;
    Take(json, "List", list.List);
    return list;
}

StudentCustomSO StudentCustomSO::FromJson(const nlohmann::json& json) {
    StudentCustomSO so;
    int32_t select = 0;
    Take(json, "Select", select);
    // Checked before the cast, so no value outside the enumeration is stored: 3 is accepted, 4
    // throws. An absent key leaves 0, the default mode.
    if (select < 0 || select > 3)
        throw std::out_of_range("Select must be 0 to 3, not " + std::to_string(select));
    so.Select = static_cast<SelectMode>(select);
    Take(json, "StudentOutfitJsons", so.StudentOutfitJsons);
    Take(json, "CustomOutfitName", so.CustomOutfitName);
    Take(json, "AnimatorController", so.AnimatorController);
    Take(json, "AnimationName", so.AnimationName);
    Take(json, "BeginWithDefaultAnimation", so.BeginWithDefaultAnimation);
    Take(json, "Props", so.Props);
    Take(json, "PropBones", so.PropBones);
    Take(json, "PropSyncAnims", so.PropSyncAnims);
    return so;
}

} // namespace Client::ScriptableObjects

namespace Client::ScriptableObjects::Data {

// The result points into the list, so it is valid only while that list is neither changed nor
// destroyed.
const ProgressionButtonAsset* LearningProgressPageAssets::For(const std::string& documentId) const {
    for (const auto& asset : ProgressionButtonAssets)
        if (asset.DocumentID == documentId)
            return &asset;
    return nullptr;
}

LearningProgressPageAssets LearningProgressPageAssets::FromJson(const nlohmann::json& json) {
    LearningProgressPageAssets assets;
    // A null list iterates as empty and yields no entries.
    if (auto list = json.find("ProgressionButtonAssets"); list != json.end())
        for (const auto& entry : *list) {
            ProgressionButtonAsset asset;
            Take(entry, "SpriteAssetReference", asset.SpriteAssetReference);
            Take(entry, "DocumentID", asset.DocumentID);
            assets.ProgressionButtonAssets.push_back(std::move(asset));
        }
    return assets;
}

} // namespace Client::ScriptableObjects::Data
