/*
 * Looks a word up among the picture keys and maps the key to an address, starting from the star so
 * that an empty or unknown word keeps it.
 */
#include "rewards/StickerPicture.h"

#include "assets/Screens.h"

#include "framework/assets/Asset.h"

#include "engine/core/Enum.h"
#include "engine/render/Texture2D.h"

#include <cctype>

namespace Client::Rewards {

std::string StickerPictureAddress(const std::string& word) {
    Engine::EnumKey key(Client::Assets::Screens::Common_::Icons::Star);
    if (!word.empty())
        if (const auto* type = Engine::EnumRegistry::Find("Client.Assets.Common.Pictures")) {
            std::string member = word;
            // Member names begin with a capital, so "cat" is looked up as "Cat". The unsigned cast
            // keeps toupper defined for negative chars.
            member[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(member[0])));
            if (auto value = type->ValueOf(member))
                key = Engine::EnumKey(*type, *value);
        }
    return Tech::Vexel::Assets::Asset::GetMapping<Engine::ImageAsset>(key, true);
}

} // namespace Client::Rewards
