#pragma once

#include "framework/assets/Asset.h"
#include "framework/scene/Physical.h"

#include "engine/assets/AssetStore.h"

namespace Tech::Vexel {

/// A wrapper that loads one template for every value of the key enumeration T and spawns
/// clones of any of them. The master keeps the template of its last spawn.
template <class T>
class PhysicalMulti : public CloneableWrapper<PhysicalMulti<T>, Physical> {
    using Base = CloneableWrapper<PhysicalMulti<T>, Physical>;

public:
    explicit PhysicalMulti(Scope& scope) : Base(scope) {}
    PhysicalMulti(const PhysicalMulti& other) = default;

    /// None: the whole group is loaded by LoadInternal instead of one template.
    std::optional<Assets::AssetKey> MouldKey() const override { return std::nullopt; }

    /// A clone built from the template loaded under `key`; the scope's indexer asserts that
    /// the key was loaded.
    Engine::Ref<PhysicalMulti> Spawn(T key) {
        this->_asset = Engine::Cast<Engine::TemplateAsset>(this->GetScope()[Assets::AssetKey(key)]);
        return Engine::Cast<PhysicalMulti>(this->CloneInstantiate());
    }

protected:
    /// Every member of T ends up in the scope's assets under its key; the members that fail
    /// to load are logged by the asset layer and left out.
    Flow::Routine LoadInternal() override {
        co_yield Assets::Asset::LoadGroupAsync<Engine::TemplateAsset, T>(&this->GetScope());
    }
};

} // namespace Tech::Vexel
