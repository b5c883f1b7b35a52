#pragma once

#include "framework/assets/Asset.h"
#include "framework/assets/ManagedAssets.h"
#include "framework/general/Log.h"

#include "engine/assets/AssetStore.h"

#include <exception>
#include <functional>
#include <string>

namespace Tech::Vexel::Assets {

/// Loads a text asset within `scope` and reads it with `read` when it arrives. The future gets
/// what `read` returns; when the asset is missing or `read` throws, the error is logged under
/// `what` and the future ends without a value, so whoever waits on it always goes on.
template <class R>
Ref<Flow::Future<R>> ReadTextAssetAsync(const AssetKey& key, AssetOwner* scope, std::string what,
                                        std::function<R(const Engine::TextAsset&)> read) {
    auto result = Engine::New<Flow::Future<R>>(what);
    auto load = Asset::LoadAsync<Engine::TextAsset>(key, scope);
    load->Deleted.Add([load, result, what, name = key.ToString(), read = std::move(read)](Flow::Transient&) {
        if (result->IsDeleted())
            return;
        if (!load->Available() || !load->Value()) {
            General::Log::Error(what + ": the asset " + name + " could not be loaded");
            result->Delete();
            return;
        }
        std::optional<R> value;
        try {
            value.emplace(read(*load->Value()));
        } catch (const std::exception& e) {
            General::Log::Error(what + ": " + e.what());
            result->Delete();
            return;
        }
        result->SetValue(std::move(*value));
    });
    return result;
}

} // namespace Tech::Vexel::Assets
