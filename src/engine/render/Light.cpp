/*
 * Keeps each enabled light registered with RenderSettings and feeds it the object's current place
 * and direction. OnEnable obtains a handle and joins the shared list, PublishAll walks that list
 * to refresh every entry, and OnDisable or the destructor gives both up. Setters and Read change
 * only `_data`, so their effect reaches RenderSettings with the next publish.
 */
#include "engine/render/Light.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"

namespace Engine {

namespace {
ActiveList<Light>& Lights() {
    static ActiveList<Light> list;
    return list;
}
} // namespace

// The handle and slot keep their defaults, so a copy never releases the registration of the light
// it came from.
Light::Light(const Light& other) : Cloneable(other), _data(other._data) {}

Light::~Light() {
    Lights().Remove(_slot);
    if (_handle)
        RenderSettings::RemoveLight(_handle);
}

void Light::OnEnable() {
    Lights().Add(*this, _slot);
    if (!_handle)
        _handle = RenderSettings::AddLight(_data);
    // Has to follow AddLight: Publish does nothing while the handle is 0.
    Publish();
}

void Light::OnDisable() {
    Lights().Remove(_slot);
    if (_handle)
        RenderSettings::RemoveLight(_handle);
    // Zero means unregistered, which stops the destructor from removing the same handle again.
    _handle = 0;
}

void Light::Publish() {
    if (!_handle)
        return;
    LightData data = _data;
    const Transform& t = GetTransform();
    data.position = t.Position();
    data.direction = t.Forward();
    RenderSettings::SetLight(_handle, data);
}

void Light::PublishAll() {
    Lights().ForEach([](Light& light) { light.Publish(); });
}

void Light::Read(TemplateReader& reader) {
    using namespace JsonFields;
    // "type" (sun, point, spot) as the content build writes it, or "lightType".
    std::string type =
        String(reader, "type",
               String(reader, "lightType", _data.type == LightType::Point ? "point" : "directional"));
    if (type != "point" && type != "directional" && type != "sun" && type != "spot")
        reader.Fail("a light is a sun (directional), point or spot light, not \"" + type + "\"");
    // Toon shading has no cone: a spot light lights like a point light of its range.
    _data.type = type == "point" || type == "spot" ? LightType::Point : LightType::Directional;
    // The inner read runs first, so a malformed "color" fails even when "colour" is present and
    // would win.
    _data.color = ColorField(reader, "colour", ColorField(reader, "color", _data.color));
    _data.intensity = Float(reader, "intensity", _data.intensity);
    _data.range = Float(reader, "range", _data.range);
}

} // namespace Engine
