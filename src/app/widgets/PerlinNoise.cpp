/*
 * Builds a grey noise texture once on waking and sets it as a global shader texture. OnEnable
 * publishes it again, so enabling this component puts its own texture back after another has
 * replaced it.
 */
#include "app/widgets/PerlinNoise.h"

#include "engine/core/PerlinNoise.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"

#include <cmath>
#include <vector>

namespace Client::UiExtensions {

uint8_t PerlinNoise::Grey(int row, int column) {
    const float value =
        Engine::PerlinNoise(Scale * static_cast<float>(row), Scale * static_cast<float>(column)) * 255.0f;
    // Converting a NaN or an infinity to int is undefined, so such noise gives black.
    if (!std::isfinite(value))
        return 0;
    // Values outside a byte wrap instead of saturating: 256 becomes 0 and -1 becomes 255.
    return static_cast<uint8_t>(static_cast<int>(value) & 0xFF);
}

void PerlinNoise::Awake() {
    std::vector<Engine::Color32> pixels(static_cast<size_t>(Size) * Size);
    for (int row = 0; row < Size; ++row)
        for (int column = 0; column < Size; ++column) {
            const uint8_t v = Grey(row, column);
            pixels[static_cast<size_t>(row) * Size + column] = {v, v, v, 255};
        }
    _perlinNopiseTex = Engine::New<Engine::Texture2D>(Size, Size);
    _perlinNopiseTex->SetPixels32(pixels);
    _perlinNopiseTex->Apply();
    Publish();
}

void PerlinNoise::OnEnable() { Publish(); }

void PerlinNoise::Publish() const {
    if (_perlinNopiseTex)
        Engine::Shader::SetGlobal("_PerlinNoise", Engine::Ref<Engine::Texture>(_perlinNopiseTex));
}

} // namespace Client::UiExtensions
