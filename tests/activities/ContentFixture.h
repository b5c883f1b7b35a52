#pragma once
// The baked content mounted as the application mounts it: the asset folder, the asset keys and
// their mapping table, the component kinds; canvas objects are left at the scene's root.
#include "app/services/AssetMappings.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "assets/AssetKeys.h"

#include "framework/scene/Physical.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/render/RenderAssets.h"
#include "engine/sound/SoundAssets.h"
#include "engine/ui/UIComponents.h"

namespace ActivityTests {

inline void MountContent() {
    Client::Testing::MountTestAssets();
    Engine::RenderAssets::Register();
    Engine::Sound::SoundAssets::Register();
    Engine::UI::RegisterComponents();
    Engine::Animation::RegisterComponentKinds();
    Client::Testing::InstallAssetMappings();
    Tech::Vexel::Physical::SetCanvasParenting([](Engine::Transform&, bool, bool) {});
}

} // namespace ActivityTests
