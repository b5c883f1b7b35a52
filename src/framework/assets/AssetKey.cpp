/*
 * Resolves the questions asked of a key, such as its text, hash and namespace, by testing which
 * kind of value it holds, and keeps an owner's loaded objects and scene nodes. Objects are filed
 * under their key, so lookup depends on the key's hash and equality agreeing.
 */
#include "framework/assets/AssetKey.h"
#include "framework/assets/ManagedAssets.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"

namespace Tech::Vexel::Assets {

bool AssetReference::RuntimeKeyIsValid() const {
    return !RuntimeKey.empty() && Engine::AssetStore::Exists(RuntimeKey);
}

std::string AssetKey::ToString() const {
    if (IsEnum())
        return Enum().ToString();
    if (IsAddress())
        return Address();
    if (IsReference())
        return Reference().ToString();
    return "null";
}

// The two constants keep an address and a reference with the same text from sharing a hash.
// References that differ only in SubObjectName do share one, and equality tells them apart.
size_t AssetKey::Hash() const noexcept {
    if (IsEnum())
        return std::hash<Engine::EnumKey>()(Enum());
    if (IsAddress())
        return std::hash<std::string>()(Address()) ^ 0x5bd1e995;
    if (IsReference())
        return std::hash<std::string>()(Reference().RuntimeKey) ^ 0x27d4eb2d;
    return 0;
}

void ManagedAssets::Add(const AssetKey& key, Engine::Ref<Engine::Object> value) {
    _items.Insert(key, std::move(value));
}

Engine::Ref<Engine::Object> ManagedAssets::GetObject(const AssetKey& key) const {
    const auto* found = _items.Find(key);
    if (!found)
        throw Engine::InvalidArgumentError("Key not found in Managed Assets: " + key.ToString());
    return *found;
}

bool ManagedAssets::NamespaceContains(const AssetKey& key, std::string_view type) {
    if (!key.IsEnum())
        return false;
    const std::string& full = key.Enum().Type()->FullName();
    auto dot = full.rfind('.');
    // The type's own name is cut off before the search: "Client.Assets.Zoo.Cat" is searched as
    // "Client.Assets.Zoo".
    std::string_view space =
        dot == std::string::npos ? std::string_view() : std::string_view(full).substr(0, dot);
    return space.find(type) != std::string_view::npos;
}

} // namespace Tech::Vexel::Assets

namespace Tech::Vexel {

void AssetOwner::AddSceneNode(Engine::SceneObject& sceneNode) { _sceneNodes.emplace_back(&sceneNode); }

void AssetOwner::DestroySceneNodes() {
    // The list is emptied before anything is destroyed, so a node added meanwhile cannot disturb
    // the loop.
    auto nodes = std::move(_sceneNodes);
    _sceneNodes.clear();
    for (auto& node : nodes)
        if (auto* object = node.Get(); Engine::Exists(object))
            Engine::SceneObject::Destroy(*object);
}

} // namespace Tech::Vexel
