/*
 * Builds on the world fixture by loading outfits and mappings and registering components, stories,
 * dialogue and both managers before MakeWorld(), so that all of them are in place when the world
 * is made.
 */
#pragma once

#include "world/areas/WorldFixture.h"

#include "world/actors/ActorComponents.h"
#include "world/crowd/StudentManager.h"
#include "world/npcs/NPCManager.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryThreads.h"

#include "app/services/AssetMappings.h"
#include "support/avatar/OutfitCatalogue.h"

namespace Client::Physicals::Testing {

/// The hub with its characters and crowd, as the home runtime makes them.
class VillageFixture : public Areas::Testing::WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        Wrenfold::Testing::LoadActorOutfits();
        AssetMappings::Initialize();
        RegisterActorComponents();
        Stories::StoryThreads::Initialize();
        Dialogue::DialogueManager::Initialize();
        NPCManager::Register();
        StudentManager::Register();
        MakeWorld();
    }

    // Dereferences the manager's instance, so call it only once SetUp() has made the world.
    Areas::Area& World() { return *Manager().WorldInstance(); }
};

} // namespace Client::Physicals::Testing
