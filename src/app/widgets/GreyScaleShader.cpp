/*
 * Reads and writes a material's grey amount under the property name its shader uses. Both methods
 * look the name up on every call, so they agree even after the material's shader changes.
 */
#include "app/widgets/GreyScaleShader.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"

#include <string_view>

namespace Client::UiExtensions {

namespace {
// A material without a shader gets the second name.
std::string_view AmountOf(const Engine::Material& material) {
    return material.GetShader() && material.GetShader()->Name() == "Wrenfold/Greyscale" ? "_Amount"
                                                                                        : "_Greyscale";
}
} // namespace

float GreyScaleShader::GetGreyScaleAmount(const Engine::Material& material) {
    return material.GetFloat(AmountOf(material));
}

void GreyScaleShader::SetGreyScaleAmount(Engine::Material& material, float amount) {
    material.SetFloat(AmountOf(material), amount);
}

} // namespace Client::UiExtensions
