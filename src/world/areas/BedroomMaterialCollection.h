#pragma once

#include "world/areas/BedroomCustomisationData.h"

#include "framework/flow/Flow.h"

#include "engine/core/Ref.h"
#include "engine/render/Material.h"

#include <map>
#include <string>

namespace Tech::Vexel {
class Scope;
}

namespace Client::Areas {

/// The looks a child can choose for each bedroom surface: one material each, found by the
/// surface and the number of the choice.
class BedroomMaterialCollection {
public:
    using Materials = std::map<BedroomMaterialCollectionType, Engine::Ref<Engine::Material>>;
    /// How many looks each surface offers.
    static constexpr int32_t ChoiceCount = 6;

    /// The address of the material of one choice.
    static std::string MaterialAddress(BedroomMaterialCollectionType type, int32_t index);

    /// Loads the chosen materials into the scope; a surface without a choice, or whose
    /// material cannot be found, is left out of the map.
    static Engine::Ref<Tech::Flow::Future<Materials>> GetBedroomMaterialByData(Tech::Vexel::Scope& scope,
                                                                               BedroomCustomisationData data);

private:
    static Tech::Flow::Routine Load(Engine::Ref<Tech::Vexel::Scope> scope, BedroomCustomisationData data,
                                    Engine::Ref<Tech::Flow::Future<Materials>> future);
};

} // namespace Client::Areas
