#pragma once

#include "framework/assets/AssetKey.h"
#include "framework/flow/Service.h"

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"

#include <string_view>
#include <vector>

namespace Engine {
class SceneObject;
}

namespace Tech::Vexel::Assets {

/// The objects that a scope has loaded, keyed by the key each was requested with. The first
/// object recorded under a key stays.
class ManagedAssets {
public:
    void Add(const AssetKey& key, Engine::Ref<Engine::Object> value);
    bool Contains(const AssetKey& key) const { return _items.Contains(key); }
    size_t Count() const noexcept { return _items.Size(); }

    Engine::Ref<Engine::Object> GetObject(const AssetKey& key) const;
    /// The object under the key as a T: a missing key or another class is an error.
    template <class T>
    Engine::Ref<T> Get(const AssetKey& key) const {
        auto object = GetObject(key);
        if (!object)
            return nullptr;
        auto typed = Engine::Cast<T>(object);
        if (!typed)
            throw Engine::InvalidOperationError("Specified cast is not valid: " + key.ToString() + " is a " +
                                                std::string(object->ClassName()));
        return typed;
    }
    /// Every entry whose key is a value of the enumeration E, in the order added.
    template <class T, class E>
    Engine::OrderedMap<E, Engine::Ref<T>> GetGroup() const {
        Engine::OrderedMap<E, Engine::Ref<T>> group;
        for (const auto& [key, value] : _items)
            if (key.IsEnum() && key.Enum().template Is<E>())
                group.Set(key.Enum().template As<E>(), Get<T>(key));
        return group;
    }
    /// The objects of every key whose enumeration's namespace contains `type`.
    template <class T>
    std::vector<Engine::Ref<T>> GetGroup(std::string_view type) const {
        std::vector<Engine::Ref<T>> group;
        for (const auto& [key, value] : _items)
            if (NamespaceContains(key, type))
                group.push_back(Get<T>(key));
        return group;
    }

private:
    static bool NamespaceContains(const AssetKey& key, std::string_view type);
    Engine::OrderedMap<AssetKey, Engine::Ref<Engine::Object>> _items;
};

} // namespace Tech::Vexel::Assets

namespace Tech::Vexel {

/// What an owner of loaded assets and engine objects offers the asset layer: the asset
/// dictionary and the objects destroyed with it. Scope is the one kind.
class AssetOwner : public Flow::Service {
public:
    Assets::ManagedAssets Assets;

    /// Registers an object to be destroyed with the owner, without re-parenting it.
    void AddSceneNode(Engine::SceneObject& sceneNode);

protected:
    explicit AssetOwner(std::string name) : Flow::Service(std::move(name)) {}
    /// Destroys the registered objects in registration order.
    void DestroySceneNodes();
    std::vector<Engine::Weak<Engine::SceneObject>> _sceneNodes;
};

} // namespace Tech::Vexel
