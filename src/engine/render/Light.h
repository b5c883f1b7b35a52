#pragma once

#include "engine/render/RenderSettings.h"
#include "engine/scene/ActiveList.h"
#include "engine/scene/Component.h"

namespace Engine {

/// A sun (directional: shines along its object's forward) or a point light (at its object,
/// fading to nothing at its range). Toon shading uses the brightest sun and four point lights.
class Light : public Cloneable<Light, Component> {
public:
    Light() = default;
    Light(const Light& other);
    ~Light() override;

    LightType Type() const { return _data.type; }
    void SetType(LightType type) { _data.type = type; }
    Color GetColor() const { return _data.color; }
    void SetColor(const Color& color) { _data.color = color; }
    float Intensity() const { return _data.intensity; }
    void SetIntensity(float intensity) { _data.intensity = intensity; }
    float Range() const { return _data.range; }
    void SetRange(float range) { _data.range = range; }
    uint32_t CullingMask() const { return _data.cullingMask; }
    void SetCullingMask(uint32_t mask) { _data.cullingMask = mask; }

    /// Brings every enabled light's position and direction up to date for drawing.
    static void PublishAll();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Read(TemplateReader& reader) override;

private:
    void Publish();

    LightData _data;
    int _handle = 0;
    int32_t _slot = -1;
};

} // namespace Engine
