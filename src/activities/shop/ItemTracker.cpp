/*
 * Stocks the shelves with boxes of the wanted words, refills them after collection and controls
 * which may be taken. SpawnItems lays out the words and makes an ItemSpawner for each live item
 * position; the spawners clone containers and boxes from two shared masters, and clone again some
 * time after a collection ends. InitialiseCollectionEvents, called once the shelves are stocked,
 * ties the containers to the shared collection state, and later boxes arrive through
 * OnItemSpawned. After a follower is added or removed or a box is collected, UpdateItemCollection
 * passes the current target words to the containers on the shelves.
 */
#include "activities/shop/ItemTracker.h"

#include "activities/shop/Customer.h"
#include "activities/shop/OrvaneMartActivitySettings.h"

#include "assets/Activities.h"
#include "world/actors/Effect.h"

#include "framework/flow/Timer.h"
#include "framework/scene/Scope.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <algorithm>
#include <limits>

namespace Client::Activities::OrvaneMart {

using GameWorld::Learning::Assets::WordAssets;

namespace {

/// The puff round a box that has just come onto its shelf.
Tech::Vexel::Assets::AssetKey RespawnEffect() {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::OrvaneMart_::Internal::Effects::ItemRespawnEffect);
}

} // namespace

ItemSpawner::ItemSpawner(Tech::Vexel::Scope& scope, Engine::SceneObject& location,
                         Engine::Ref<ItemContainer> masterContainer, Engine::Ref<GenericItemBox> masterItem,
                         Engine::Ref<WordAssets> assets)
    : _scope(&scope), _location(&location), _masterContainer(std::move(masterContainer)),
      _masterItem(std::move(masterItem)), _assets(std::move(assets)) {}

void ItemSpawner::FinalizeSpawns(std::optional<size_t> word) {
    Word = word;
    if (Word)
        Spawn();
}

void ItemSpawner::Spawn() {
    auto* location = _location.Get();
    auto* scope = _scope.Get();
    // Spawn also runs from the respawn timer, when the location or the scope may be gone, so
    // everything is checked again. A failed check is not retried.
    if (!location || !scope || scope->IsDeleted() || !Word || !_masterContainer->IsLoaded() ||
        !_masterItem->IsLoaded())
        return;
    auto container =
        Engine::Cast<ItemContainer>(_masterContainer->CloneInstantiate(location->GetTransform().Position()));
    if (!container)
        return;
    container->SetRotation(location->GetTransform().Rotation());
    auto* holder = container->ItemHolder();
    auto item = Engine::Cast<GenericItemBox>(
        _masterItem->CloneInstantiate(holder ? holder->GetTransform().Position() : container->Position()));
    if (item) {
        // Read before the box moves under the holder, since afterwards Parent would give the
        // holder. OnCollectStart puts the whole container under this parent.
        Engine::Weak<Engine::SceneObject> defaultParent(item->SceneNode().Parent());
        if (holder)
            item->SetParentAndReset(*holder);
        item->SetTargetWord(*Word);
        if (_assets)
            item->AssignImage(_assets->Texture);
        container->AssignItem(*item);
        container->OnCollectStart.Add(this, [defaultParent](ItemContainer& taken) {
            // The container leaves the shelf for its flight.
            if (auto* parent = defaultParent.Get())
                taken.SetParent(*parent, true);
            else
                taken.RemoveParent();
        });
    }
    // Clearing the handle takes the container out of AllItems at once, so the place counts as
    // empty until the timer's Spawn. The timer holds the spawner weakly, because a restock may
    // drop the spawner while it runs.
    container->OnCollectEnd.Add(this, [this](size_t) {
        _container.Reset();
        Engine::Weak<ItemSpawner> self(this);
        if (auto* scope = _scope.Get(); scope && !scope->IsDeleted())
            scope->NewScheduleOncef(OrvaneMartActivitySettings::ItemRespawnTime, [self] {
                if (auto* spawner = self.Get())
                    spawner->Spawn();
            });
    });
    // Set before the event so that a listener calling AllItems already finds the new container.
    _container = Engine::Weak<ItemContainer>(container.Get());
    OnItemSpawned.Raise(*container);
}

ItemTracker::ItemTracker(Tech::Vexel::Scope& scope, std::vector<ItemWordRef> words,
                         std::vector<int32_t> wanted, std::function<Engine::Ref<WordAssets>(size_t)> assets)
    : _scope(&scope), _words(std::move(words)), _wanted(std::move(wanted)), _assets(std::move(assets)) {
    Physicals::Effect::Initialize(scope, {RespawnEffect()});
    _masterItem = Engine::New<GenericItemBox>(scope);
    Engine::Weak<ItemTracker> self(this);
    // The callback looks up the collector each time it runs instead of storing one, so a change of
    // follower takes effect at once. It holds the tracker weakly: the tracker owns this container,
    // and a strong reference back would keep both alive.
    _masterContainer = Engine::New<ItemContainer>(scope, [self](size_t word) -> NPCs::Customer* {
        auto* tracker = self.Get();
        return tracker ? tracker->GetCollectorForItem(word) : nullptr;
    });
}

void ItemTracker::SpawnItems(const std::vector<Engine::Weak<GridPiece>>& shelving) {
    auto* scope = _scope.Get();
    if (!scope)
        return;
    _shelves = ShelfStocking::ShuffleShelves(shelving);
    _roots = ShelfStocking::PlaceWords(_shelves, _wanted);
    _spawners.clear();
    for (auto& shelf : _shelves) {
        // Added even when the shelf's piece is gone, so that _spawners and _shelves keep the same
        // indices; ItemsOf looks spawners up by shelf index.
        auto& spawners = _spawners.emplace_back();
        auto* piece = shelf.Piece.Get();
        if (!piece)
            continue;
        auto assets = shelf.Word && _assets ? _assets(*shelf.Word) : Engine::Ref<WordAssets>();
        for (const auto& position : piece->ItemPositions)
            if (auto* location = position.Get())
                spawners.push_back(
                    Engine::New<ItemSpawner>(*scope, *location, _masterContainer, _masterItem, assets));
        for (auto& spawner : spawners)
            spawner->FinalizeSpawns(shelf.Word);
        // A shelf without a word shows its own goods.
        for (const auto& junk : piece->ShelfJunk)
            if (auto* object = junk.Get())
                object->SetActive(!shelf.Word);
    }
}

std::vector<ItemContainer*> ItemTracker::AllItems() const {
    std::vector<ItemContainer*> items;
    for (const auto& spawners : _spawners)
        for (const auto& spawner : spawners)
            if (auto* container = spawner->Container(); container && !container->IsDeleted())
                items.push_back(container);
    return items;
}

std::vector<ItemContainer*> ItemTracker::ItemsOf(const WordRoot& root) const {
    std::vector<ItemContainer*> items;
    for (size_t shelf : root.Shelving())
        if (shelf < _spawners.size())
            for (const auto& spawner : _spawners[shelf])
                if (auto* container = spawner->Container(); container && !container->IsDeleted())
                    items.push_back(container);
    return items;
}

glm::vec3 ItemTracker::RootCentre(const WordRoot& root) const {
    // Takes the middle of the bounds, not the mean: positions at x 0, 1 and 5 give 2.5 rather than
    // 2. The bounds start inverted so that the first position sets both ends.
    float minX = std::numeric_limits<float>::max(), minZ = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxZ = maxX;
    bool any = false;
    for (size_t shelf : root.Shelving()) {
        auto* piece = shelf < _shelves.size() ? _shelves[shelf].Piece.Get() : nullptr;
        if (!piece)
            continue;
        for (const auto& position : piece->ItemPositions)
            if (auto* location = position.Get()) {
                const glm::vec3 at = location->GetTransform().Position();
                minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
                minZ = std::min(minZ, at.z), maxZ = std::max(maxZ, at.z);
                any = true;
            }
    }
    // With no live position, the root shelf's own position is used, flattened to the ground; a
    // root outside the shelves gives the origin.
    if (!any)
        return root.ShelfRoot < _shelves.size() ? _shelves[root.ShelfRoot].Position * glm::vec3(1, 0, 1)
                                                : glm::vec3(0);
    return {(minX + maxX) * 0.5f, 0, (minZ + maxZ) * 0.5f};
}

void ItemTracker::Hook(ItemContainer& container) {
    Engine::Weak<ItemTracker> self(this);
    container.OnTryCollect.push_back([self](size_t word) {
        auto* tracker = self.Get();
        return tracker && tracker->_collection.OnTryCollect(word);
    });
    container.OnCollectEnd.Add(this, [this](size_t word) {
        // The collection is updated first, because the refresh reads its target words to see which
        // boxes may still be taken.
        _collection.OnCollectEnd(word);
        UpdateItemCollection();
    });
}

void ItemTracker::InitialiseCollectionEvents() {
    // A second pass would give each container another OnTryCollect entry.
    if (_collectionEvents)
        return;
    _collectionEvents = true;
    for (auto* container : AllItems())
        Hook(*container);
    for (auto& spawners : _spawners)
        for (auto& spawner : spawners)
            spawner->OnItemSpawned.Add(this, &ItemTracker::OnItemSpawned);
}

// A respawned container is a new clone, so it is hooked and given the current target words here.
// That comes before the scene node check, as only the pop and the puff need a node.
void ItemTracker::OnItemSpawned(ItemContainer& container) {
    Hook(container);
    container.EnableCollectionIfTarget(_collection.TargetWords());
    if (!container.HasSceneNode())
        return;
    Engine::TweenOptions pop;
    pop.Time = 0.4f;
    Engine::Tweener::ScaleFrom(container.SceneNode(), glm::vec3(0.1f), pop);
    if (auto* scope = _scope.Get(); scope && !scope->IsDeleted())
        Physicals::Effect::Spawn(*scope, RespawnEffect(), container);
}

void ItemTracker::EnableItemCollection(Engine::Ref<TaskTracker> tasks, NPCs::Customer& follower) {
    _collection.EnableItemCollection(std::move(tasks), follower);
    UpdateItemCollection();
}

void ItemTracker::DisableItemCollection(NPCs::Customer& follower) {
    _collection.DisableItemCollection(follower);
    UpdateItemCollection();
}

void ItemTracker::UpdateItemCollection() {
    const auto words = _collection.TargetWords();
    // Containers of every word are visited, so those whose word is no longer wanted are told too.
    for (auto* container : AllItems())
        container->EnableCollectionIfTarget(words);
}

NPCs::Customer* ItemTracker::GetCollectorForItem(size_t word) const {
    auto* follower = _collection.GetCollectorForItem(word);
    // The cast gives null when there is no follower or when the follower is not a customer.
    return const_cast<NPCs::Customer*>(dynamic_cast<const NPCs::Customer*>(follower));
}

} // namespace Client::Activities::OrvaneMart
