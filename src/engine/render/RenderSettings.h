#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Color32.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class Material;

enum class LightType : uint8_t { Directional, Point };

/// One light as the drawing code sees it; the light component keeps it up to date.
struct LightData {
    LightType type = LightType::Directional;
    Color color = Color::Hex(0xFFF1DC);
    float intensity = 1;
    /// For directional lights: the direction the light travels (the sun's forward).
    glm::vec3 direction{0.35f, -0.8f, 0.45f};
    glm::vec3 position{0};
    float range = 10;
    uint32_t cullingMask = 0xFFFFFFFF;
    bool enabled = true;
};

/// Scene-wide look: ambient light from sky, horizon and ground (multipliers of each material's
/// shadow tint, so about 1), the sky material the
/// Skybox clear draws, and the registered lights. Defaults give the warm picture-book light.
class RenderSettings {
public:
    static Color AmbientSky();
    static Color AmbientEquator();
    static Color AmbientGround();
    static void SetAmbient(const Color& sky, const Color& equator, const Color& ground);

    /// The sky gradient material; a fresh "Wrenfold/SkyGradient" until one is set.
    static Ref<Material> Skybox();
    static void SetSkybox(Ref<Material> material);

    /// Lights by handle, so components hold a number rather than a pointer into a list.
    static int AddLight(const LightData& light);
    static void SetLight(int handle, const LightData& light);
    static void RemoveLight(int handle);
    /// Enabled lights, in the order they were added.
    static std::vector<LightData> ActiveLights();
    /// The brightest enabled directional light, or the default sun when there is none.
    static LightData Sun();
    /// The sun of a scene that places no directional light (a scene document's "Sun").
    static void SetDefaultSun(const LightData& light);
};

} // namespace Engine
