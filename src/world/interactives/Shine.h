#pragma once

#include "framework/scene/Physical.h"

namespace Client::InteractiveWorld {

/// The sparkle over something the child may use, kept where it was put below its object.
class Shine : public Tech::Vexel::CloneableWrapper<Shine, Tech::Vexel::Physical> {
public:
    Shine(Engine::SceneObject& parent, Tech::Vexel::Scope& scope);
    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

protected:
    void PostInstantiate() override;

private:
    Engine::Weak<Engine::SceneObject> _parent;
};

} // namespace Client::InteractiveWorld
