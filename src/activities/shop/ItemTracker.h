#pragma once

#include "activities/shop/OrvaneMartActivityData.h"
#include "activities/shop/ShelfStocking.h"
#include "activities/shop/ShopItems.h"
#include "activities/shop/TaskTracker.h"

#include "learning/assets/MappingInstances.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::OrvaneMart {

namespace NPCs {
class Customer;
}

/// One item position of a shelf: it keeps a box of its word standing there, and puts a new one
/// in place a while after the last one reached a basket.
class ItemSpawner : public Engine::Object {
public:
    ItemSpawner(Tech::Vexel::Scope& scope, Engine::SceneObject& location,
                Engine::Ref<ItemContainer> masterContainer, Engine::Ref<GenericItemBox> masterItem,
                Engine::Ref<GameWorld::Learning::Assets::WordAssets> assets);

    std::optional<size_t> Word;
    Engine::Event<ItemContainer&> OnItemSpawned;
    ItemContainer* Container() const { return _container.Get(); }

    /// With a word, stocks the position at once; without, it stays empty for the play.
    void FinalizeSpawns(std::optional<size_t> word);
    void Spawn();

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Weak<Engine::SceneObject> _location;
    Engine::Ref<ItemContainer> _masterContainer;
    Engine::Ref<GenericItemBox> _masterItem;
    Engine::Ref<GameWorld::Learning::Assets::WordAssets> _assets;
    Engine::Weak<ItemContainer> _container;
};

/// The goods of one play: how many items of each word the challenges want, where the words
/// stand on the store's shelves, which items may be collected now and for which customer.
class ItemTracker : public Engine::Object {
public:
    /// `words` are the play's distinct item words; `wanted` how often each is asked for.
    ItemTracker(Tech::Vexel::Scope& scope, std::vector<ItemWordRef> words, std::vector<int32_t> wanted,
                std::function<Engine::Ref<GameWorld::Learning::Assets::WordAssets>(size_t)> assets);

    /// Spreads the words over the shelving and stocks it; shelves left without a word show
    /// their own goods.
    void SpawnItems(const std::vector<Engine::Weak<GridPiece>>& shelving);
    const std::vector<WordRoot>& WordRoots() const noexcept { return _roots; }
    const std::vector<ShelfSpawning>& Shelves() const noexcept { return _shelves; }
    /// The containers standing now, shelf by shelf.
    std::vector<ItemContainer*> AllItems() const;
    /// The containers of one word's shelves.
    std::vector<ItemContainer*> ItemsOf(const WordRoot& root) const;
    /// The ground point a word's items stand round: the middle of their rectangle.
    glm::vec3 RootCentre(const WordRoot& root) const;

    void InitialiseCollectionEvents();
    void EnableItemCollection(Engine::Ref<TaskTracker> tasks, NPCs::Customer& follower);
    void DisableItemCollection(NPCs::Customer& follower);
    void UpdateItemCollection();
    NPCs::Customer* GetCollectorForItem(size_t word) const;

    const std::vector<ItemWordRef>& Words() const noexcept { return _words; }

private:
    void Hook(ItemContainer& container);
    void OnItemSpawned(ItemContainer& container);

    Engine::Weak<Tech::Vexel::Scope> _scope;
    std::vector<ItemWordRef> _words;
    std::vector<int32_t> _wanted;
    std::function<Engine::Ref<GameWorld::Learning::Assets::WordAssets>(size_t)> _assets;
    Engine::Ref<GenericItemBox> _masterItem;
    Engine::Ref<ItemContainer> _masterContainer;
    std::vector<ShelfSpawning> _shelves;
    std::vector<std::vector<Engine::Ref<ItemSpawner>>> _spawners;
    std::vector<WordRoot> _roots;
    ItemCollection _collection;
    bool _collectionEvents = false;
};

} // namespace Client::Activities::OrvaneMart
