#pragma once

#include "activities/shop/levelgen/LevelGenerationResources.h"

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include <optional>
#include <string>
#include <string_view>

namespace Tech::Vexel {
class Scope;
}

namespace Client::Activities::OrvaneMart {

/// Where the store's generation resources are.
constexpr std::string_view LevelGenerationResourcesAddress =
    "assets/internalassets/activities/orvanemart/store/levelgenerationresources.json";

/// Loads the generation resources, one tileset and every template at once, through the asset
/// store: the way authors try the generation out. The tileset is the one at `tilesetIndex`, or
/// one drawn at random; the tileset turn of plays is left alone.
Engine::Ref<LevelGenerationResources>
LoadResourcesSynchronously(std::string_view address = LevelGenerationResourcesAddress,
                           std::optional<int32_t> tilesetIndex = std::nullopt);

/// Loads the generation resources while the shop loads: the document, then the tileset whose
/// turn it is, its eleven lists side by side (each list one template after another), the two
/// shadows and the static pieces, all into the scope.
class StoreLoader : public Tech::Flow::Transient {
public:
    explicit StoreLoader(Tech::Vexel::Scope& scope);

    /// Ends once everything has loaded; `ReadyToGenerate` is then set.
    Tech::Flow::Routine LoadAll(std::string address);

    Engine::Ref<LevelGenerationResources> Resources;
    bool ReadyToGenerate = false;

private:
    enum class List : int32_t;

    Tech::Flow::Routine LoadAllPiecesAsync();
    Tech::Flow::Routine LoadTilesetPieces();
    Tech::Flow::Routine LoadListAsynchronously(List list);
    Tech::Flow::Routine LoadShadow(bool wall);
    Tech::Flow::Routine LoadPlacement(size_t index);

    Engine::Weak<Tech::Vexel::Scope> _scope;
};

} // namespace Client::Activities::OrvaneMart
