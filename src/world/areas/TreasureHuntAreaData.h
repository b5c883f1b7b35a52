#pragma once

#include "world/data/RuntimeObjects.h"

#include <string>

namespace Client::TreasureHunt::AreaData {

/// What an area offers the day's letter hunt: where the chest may stand, where its key
/// letters may lie, and the assets the hunt shows.
class ITreasureHuntAreaData : public Engine::Object {
public:
    virtual Engine::Ref<EditorWorldData::RuntimeObjectGroup> ChestLocations() const = 0;
    virtual Engine::Ref<EditorWorldData::RuntimeObjectGroup> CollectableLocations() const = 0;
    virtual std::string ChestMouldKey() const = 0;
    virtual std::string LockedLockSpriteKey() const = 0;
    virtual std::string UnlockedLockSpriteKey() const = 0;
    virtual std::string KeySpriteKey() const = 0;
};

/// No locations; the hunt's own chest and sprites, by address.
class DefaultTreasureHuntAreaData : public ITreasureHuntAreaData {
public:
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> ChestLocations() const override { return nullptr; }
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> CollectableLocations() const override { return nullptr; }
    std::string ChestMouldKey() const override { return "assets/internalassets/treasurehunt/chest.mould"; }
    std::string LockedLockSpriteKey() const override {
        return "assets/internalassets/treasurehunt/sprites/lock.png";
    }
    std::string UnlockedLockSpriteKey() const override {
        return "assets/internalassets/treasurehunt/sprites/unlock.png";
    }
    std::string KeySpriteKey() const override { return "assets/internalassets/treasurehunt/sprites/key.png"; }
};

/// The hub's four chest places and ten letter places.
class WorldTreasureHuntAreaData : public DefaultTreasureHuntAreaData {
public:
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> ChestLocations() const override;
    Engine::Ref<EditorWorldData::RuntimeObjectGroup> CollectableLocations() const override;
};

} // namespace Client::TreasureHunt::AreaData
