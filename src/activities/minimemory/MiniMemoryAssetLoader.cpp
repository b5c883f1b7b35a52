/*
 * Names mini memory's own assets and starts their loading: each getter returns a future at once,
 * and the caller waits for it and tests Available() before reading the value.
 */
#include "activities/minimemory/MiniMemoryAssetLoader.h"

#include "activities/common/DigitalActivitiesUtil.h"

#include "assets/Activities.h"

#include "framework/assets/Asset.h"
#include "framework/scene/Scope.h"

#include "engine/render/Sprite.h"
#include "engine/sound/AudioClip.h"

namespace Client::Activities::DigitalActivities::MiniMemory {

using Cards = Client::Assets::Activities::DigitalActivities::MiniMemory_::Sprites::Cards;

// The random draw sees only this list, so a new colour takes part once it is added here. CardBlank
// stays out because it marks a card that has not been given its round's back.
const std::vector<Engine::EnumKey> MiniMemoryAssetLoader::_allColouredCards{
    Engine::EnumKey(Cards::CardPink), Engine::EnumKey(Cards::CardPurple),
    Engine::EnumKey(Cards::CardTurquoise), Engine::EnumKey(Cards::CardYellow)};

Engine::Ref<Tech::Flow::Future<Engine::Ref<Engine::Sprite>>>
MiniMemoryAssetLoader::GetRandomCardBackground(Tech::Vexel::Scope& scope) {
    return Activities::Common::DigitalActivitiesUtil::LoadRandomCardBack(_allColouredCards, scope);
}

Engine::EnumKey MiniMemoryAssetLoader::CardBlank() { return Engine::EnumKey(Cards::CardBlank); }

// The scope is handed to the load along with the key; the main loop passes itself.
Engine::Ref<MiniMemoryAssetLoader::ClipFuture>
MiniMemoryAssetLoader::GetCorrectSound(Tech::Vexel::Scope& scope) {
    return Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::Sounds::YouGotItRight), &scope);
}

Engine::Ref<MiniMemoryAssetLoader::ClipFuture> MiniMemoryAssetLoader::GetYaySound(Tech::Vexel::Scope& scope) {
    return Tech::Vexel::Assets::Asset::LoadAsync<Engine::Sound::AudioClip>(
        Tech::Vexel::Assets::AssetKey(Client::Assets::Activities::VoiceOver::Boy::Yay), &scope);
}

} // namespace Client::Activities::DigitalActivities::MiniMemory
