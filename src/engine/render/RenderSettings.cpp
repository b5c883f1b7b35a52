/*
 * Holds the scene-wide lighting and sky in one lazily made Settings object that the static
 * functions read and write. Lights are copied in and out under integer handles, so a change to a
 * light shows only after SetLight. A static reset puts everything back to the defaults, handles
 * included.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/StaticReset.h"
#include "engine/render/Material.h"

#include <map>

namespace Engine {

namespace {

struct Settings {
    Color sky = Color(1.0f, 1.02f, 1.08f);
    Color equator = Color(1.0f, 1.0f, 1.0f);
    Color ground = Color(0.92f, 0.86f, 0.8f);
    Ref<Material> skybox;
    LightData sun;
    // Ordered by handle; since handles only grow between resets, iteration follows the order of
    // adding.
    std::map<int, LightData> lights;
    int nextHandle = 1;
};

Settings& The() {
    static Settings& settings = *new Settings(); // outlives the GL context at exit
    static bool registered = [] {
        StaticReset::Register("RenderSettings", [] { The() = {}; });
        return true;
    }();
    (void)registered;
    return settings;
}

} // namespace

Color RenderSettings::AmbientSky() { return The().sky; }
Color RenderSettings::AmbientEquator() { return The().equator; }
Color RenderSettings::AmbientGround() { return The().ground; }

void RenderSettings::SetAmbient(const Color& sky, const Color& equator, const Color& ground) {
    The().sky = sky, The().equator = equator, The().ground = ground;
}

Ref<Material> RenderSettings::Skybox() {
    auto& s = The();
    // Made on first use and then kept, so later calls return the same material. Setting an empty
    // one brings the default back.
    if (!s.skybox)
        s.skybox = New<Material>("Wrenfold/SkyGradient");
    return s.skybox;
}

void RenderSettings::SetSkybox(Ref<Material> material) { The().skybox = std::move(material); }

int RenderSettings::AddLight(const LightData& light) {
    auto& s = The();
    int handle = s.nextHandle++;
    s.lights[handle] = light;
    return handle;
}

void RenderSettings::SetLight(int handle, const LightData& light) {
    auto it = The().lights.find(handle);
    // A handle that was removed or never given is ignored.
    if (it != The().lights.end())
        it->second = light;
}

void RenderSettings::RemoveLight(int handle) { The().lights.erase(handle); }

std::vector<LightData> RenderSettings::ActiveLights() {
    std::vector<LightData> out;
    for (const auto& [handle, light] : The().lights)
        if (light.enabled)
            out.push_back(light);
    return out;
}

void RenderSettings::SetDefaultSun(const LightData& light) { The().sun = light; }

LightData RenderSettings::Sun() {
    LightData best = The().sun;
    bool found = false;
    // The first enabled directional light replaces the default sun even when dimmer: against a
    // default of intensity 1, a lone light of 0.2 wins. After that only a strictly brighter one
    // takes over, so a tie stays with the lower handle.
    for (const auto& [handle, light] : The().lights)
        if (light.enabled && light.type == LightType::Directional &&
            (!found || light.intensity > best.intensity)) {
            best = light;
            found = true;
        }
    return best;
}

} // namespace Engine
