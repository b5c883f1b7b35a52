#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class Material;
}

namespace Client::UiExtensions {

/// How grey a material draws: 0 is full colour, 1 full grey. The canvas's own shader and the
/// grey-scale shader keep the amount under different names; this hides which.
class GreyScaleShader {
public:
    static float GetGreyScaleAmount(const Engine::Material& material);
    static void SetGreyScaleAmount(Engine::Material& material, float amount);
};

} // namespace Client::UiExtensions
