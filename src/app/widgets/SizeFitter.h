#pragma once

#include "engine/scene/Component.h"

namespace Client::UiExtensions {

/// Each frame, sizes its rectangle to the bounds of its direct children.
class SizeFitter : public Engine::Cloneable<SizeFitter, Engine::Component> {
public:
    void Fit();

protected:
    void Update() override { Fit(); }
};

} // namespace Client::UiExtensions
