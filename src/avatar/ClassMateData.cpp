#include "avatar/ClassMateData.h"

namespace Client::CharacterCustomization {

ClassMateData ClassMateData::From(const AccountAvatar& avatar) {
    ClassMateData data{avatar, {}};
    auto& look = data.StudentData;
    look.Name = avatar.Name.value_or(std::string());
    look.Gender = avatar.Gender;
    look.GenderDidSelect = avatar.SelectedGender;
    look.HairColor = avatar.HairColor;
    look.SkinValue = avatar.SkinValue;
    look.EyeValue = avatar.EyeValue;
    auto part = [&](const std::optional<std::string>& outfitKey, OutfitSlot slot) {
        const auto* entry = outfitKey ? OutfitData::GetDataByOutfitKey(*outfitKey) : nullptr;
        std::optional<std::string_view> asset;
        if (entry != nullptr)
            asset = entry->Asset;
        look.SetOutfit(slot, OutfitData::GetValidOrDefaultAssetKey(avatar.Gender, slot, asset, true), false);
    };
    part(avatar.Hair, OutfitSlot::Hair);
    part(avatar.Hat, OutfitSlot::Hat);
    part(avatar.Top, OutfitSlot::Top);
    part(avatar.Bottom, OutfitSlot::Bottom);
    part(avatar.Shoes, OutfitSlot::Shoes);
    part(avatar.Extras, OutfitSlot::Extras);
    return data;
}

std::string ClassMateData::KeyOf(const AccountAvatar& avatar, size_t place) {
    if (!avatar.AccountId.IsEmpty())
        return "account:" + avatar.AccountId.ToString();
    return "place:" + std::to_string(place);
}

} // namespace Client::CharacterCustomization
