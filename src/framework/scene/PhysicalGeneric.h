#pragma once

#include "framework/scene/Physical.h"

namespace Tech::Vexel {

/// A wrapper of a template that needs no code of its own: a prop, a gate, an effect.
class PhysicalGeneric : public CloneableWrapper<PhysicalGeneric, Physical> {
public:
    PhysicalGeneric(Scope& scope, Assets::AssetKey mouldKey)
        : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}

    std::optional<Assets::AssetKey> MouldKey() const override { return _mouldKey; }

private:
    Assets::AssetKey _mouldKey;
};

} // namespace Tech::Vexel
