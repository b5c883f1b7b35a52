#pragma once

#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>

namespace Engine {
class Animator;
class SceneObject;
class SpriteRenderer;
class Texture;
class Transform;
} // namespace Engine

namespace Client::Activities::OrvaneMart {

namespace NPCs {
class Customer;
}

/// One of the goods on the shelves, standing for one of the play's words (an index into the
/// play's words). Each kind of goods names its own template.
class BaseItem : public Tech::Vexel::Physical {
public:
    using Physical::Physical;
    /// Every kind of goods names its template; the base has none to give.
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    std::optional<size_t> TargetWord;
    void SetTargetWord(size_t word) { TargetWord = word; }

    /// It has reached the customer's basket.
    virtual void OnCollectEnd() {}
    /// The child has just taken it from the shelf.
    virtual void OnCollectionStart() {}
};

/// The goods a shelf shows: a small box with the picture of its word.
class GenericItemBox : public Tech::Vexel::CloneableWrapper<GenericItemBox, BaseItem> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Shows the whole texture, centred; a missing texture leaves the picture as it was.
    void AssignImage(const Engine::Ref<Engine::Texture>& texture);

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<Engine::SceneObject> _picture;
};

/// What stands on one item position of a shelf. While a customer wants its word and the child
/// comes nearer than the collect range, its item flies in an arc to the child and on into the
/// customer's basket, and the container goes a little later.
class ItemContainer : public Tech::Vexel::CloneableWrapper<ItemContainer, Tech::Vexel::Physical> {
public:
    static constexpr float DeathDelaySeconds = 3.0f;
    using CollectTarget = std::function<NPCs::Customer*(size_t word)>;

    ItemContainer(Tech::Vexel::Scope& scope, CollectTarget getCollectTarget);
    ItemContainer(const ItemContainer& other) = default;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// Who receives the item of a word: the customer whose task wants it, or none.
    CollectTarget GetCollectTarget;

    /// Asked before a collection starts; the last answer given counts, and none is no.
    std::vector<std::function<bool(size_t)>> OnTryCollect;
    Engine::Event<ItemContainer&> OnCollectStart;
    Engine::Event<size_t> OnCollectEnd;

    BaseItem* Item() const { return _item.Get(); }
    void AssignItem(BaseItem& item) { _item = Engine::Weak<BaseItem>(&item); }
    Engine::SceneObject* ItemHolder() const { return _holder.Get(); }
    bool IsTarget() const noexcept { return _isTarget; }
    bool IsCollecting() const noexcept { return _collecting; }

    /// Collectable exactly when its item's word is one of these.
    void EnableCollectionIfTarget(const std::vector<size_t>& words);
    void DisableCollection() { _isTarget = false; }
    /// Plays its wiggle once, to show the child where a word's goods are.
    void Wiggle();
    /// Flies in an arc to the target's position (read every frame) plus the offset.
    Engine::Ref<Tech::Flow::Transient> PopAndChase(Engine::Weak<Tech::Vexel::Physical> target,
                                                   glm::vec3 offset, float seconds,
                                                   std::function<void()> onTargetReached);

    void Step() override;

protected:
    void PostInstantiate() override;

private:
    void TryCollect();
    void Collected();
    Tech::Flow::Routine Chase(Engine::Weak<Tech::Vexel::Physical> target, glm::vec3 offset, float seconds,
                              std::function<void()> onTargetReached);

    Engine::Weak<BaseItem> _item;
    Engine::Weak<Engine::SceneObject> _holder;
    Engine::Weak<Engine::Animator> _animator;
    bool _isTarget = false;
    bool _collecting = false;
};

/// The basket a customer carries round the store; it fills once the customer has everything.
class Basket : public Tech::Vexel::CloneableWrapper<Basket, Tech::Vexel::Physical> {
public:
    using CloneableWrapper::CloneableWrapper;
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    void FillBasket();

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<Engine::SceneObject> _content;
};

/// The stand by the door where the baskets wait: one stands ready, and two seconds after it
/// is taken a new one grows in, ready once it has its full size.
class BasketManager : public Engine::Object {
public:
    static constexpr float RespawnSeconds = 2.0f;
    static constexpr float GrowSeconds = 0.3f;
    using Place = std::optional<std::pair<glm::vec3, glm::quat>>;

    using SpawnPoint = std::function<Engine::Transform*()>;

    BasketManager(Tech::Vexel::Scope& scope, std::function<Place()> basketLocation, SpawnPoint basketSpawn);

    /// The first basket stands in the spawn point and goes where it goes; the later ones grow
    /// in where the spawn point is then.
    void SpawnBasket();
    bool BasketReady() const;
    /// The ready basket, now the taker's; none when none is ready.
    Basket* TakeBasket();
    Place BasketLocation() const { return _location ? _location() : std::nullopt; }

private:
    Engine::Weak<Tech::Vexel::Scope> _scope;
    Engine::Ref<Basket> _master;
    Engine::Weak<Basket> _current;
    bool _basketReady = false;
    bool _firstBasketSpawned = false;
    glm::vec3 _basketScale{1};
    std::function<Place()> _location;
    SpawnPoint _spawn;
};

} // namespace Client::Activities::OrvaneMart
