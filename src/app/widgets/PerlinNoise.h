#pragma once

#include "engine/render/Texture2D.h"
#include "engine/scene/Component.h"

namespace Client::UiExtensions {

/// Makes a 512 x 512 grey noise texture and publishes it to every shader as "_PerlinNoise";
/// the last one enabled wins.
class PerlinNoise : public Engine::Cloneable<PerlinNoise, Engine::Component> {
public:
    static constexpr int Size = 512;
    static constexpr float Scale = 0.05f;

    const Engine::Ref<Engine::Texture2D>& Texture() const noexcept { return _perlinNopiseTex; }
    /// The grey of a pixel: the noise there times 255, cut to its low eight bits.
    static uint8_t Grey(int row, int column);

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void Publish() const;
    Engine::Ref<Engine::Texture2D> _perlinNopiseTex;
};

} // namespace Client::UiExtensions
