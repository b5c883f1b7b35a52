#pragma once

#include "framework/scene/Physical.h"

namespace Client::Physicals {

/// A thing a character holds in its hand, made from the template it is given.
class Prop : public Tech::Vexel::CloneableWrapper<Prop, Tech::Vexel::Physical> {
public:
    Prop(Tech::Vexel::Scope& scope, Tech::Vexel::Assets::AssetKey mouldKey)
        : CloneableWrapper(scope), _mouldKey(std::move(mouldKey)) {}

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override { return _mouldKey; }

private:
    Tech::Vexel::Assets::AssetKey _mouldKey;
};

} // namespace Client::Physicals
