#pragma once

#include "world/areas/WorldFixture.h"

#include "world/actors/ActorComponents.h"
#include "world/crowd/StudentManager.h"
#include "world/npcs/NPCManager.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryThreads.h"

#include "app/services/AssetMappings.h"
#include "assets/AssetKeys.h"
#include "avatar/ActorOutfit.h"
#include "avatar/OutfitData.h"

namespace Client::Physicals::Testing {

/// The hub with its characters and crowd, as the home runtime makes them.
class VillageFixture : public Areas::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Assets::RegisterAssetKeys();
        AssetMappings::Initialize();
        CharacterCustomization::OutfitData::LoadFile(WF_TEST_ASSETS
                                                     "/Assets/InternalAssets/Avatar/OutfitCatalogue.json");
        CharacterCustomization::ActorOutfit::LoadFile(WF_TEST_ASSETS
                                                      "/Assets/InternalAssets/Avatar/ActorOutfits.json");
        RegisterActorComponents();
        Stories::StoryThreads::Initialize();
        Dialogue::DialogueManager::Initialize();
        NPCManager::Register();
        StudentManager::Register();
        MakeWorld();
    }

    Areas::Area& World() { return *Manager().WorldInstance(); }
};

} // namespace Client::Physicals::Testing
