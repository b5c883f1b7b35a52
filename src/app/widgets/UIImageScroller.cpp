/*
 * Gives an image a material of its own at start, then shifts the offset part (z, w) of that
 * material's texture vector a little on each update, leaving x and y as they were. Until Start has
 * found an image, Update does nothing and Offset returns zero.
 */
#include "app/widgets/UIImageScroller.h"

#include "engine/render/JsonFields.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Image.h"

#include "framework/flow/Transient.h"

namespace Client::UiExtensions {

namespace {
constexpr std::string_view ScaleOffset = "_MainTex_ST";
}

void UIImageScroller::Start() {
    auto* image = GetComponent<Engine::UI::Image>();
    _image = Engine::Weak<Engine::UI::Image>(image);
    // Without an image both handles stay empty, which the checks in Update and Offset rely on.
    if (image == nullptr)
        return;
    // A copy of its own, so that images sharing the material do not move with it.
    _material = Engine::New<Engine::Material>(*image->GetMaterial());
    image->SetMaterial(_material);
}

glm::vec2 UIImageScroller::Offset() const {
    if (!_material)
        return glm::vec2(0);
    glm::vec4 st = _material->GetVector(ScaleOffset);
    return {st.z, st.w};
}

void UIImageScroller::Update() {
    if (!_image.Get() || !_material)
        return;
    // Scaling by the frame's time keeps the speed independent of frame rate: at -0.1, a
    // half-second frame moves z by -0.05.
    const float seconds = Tech::Flow::Transient::DeltaTimeSeconds();
    glm::vec4 st = _material->GetVector(ScaleOffset);
    st.z += _xScrollSpeed * seconds;
    st.w += _yScrollSpeed * seconds;
    _material->SetVector(ScaleOffset, st);
}

void UIImageScroller::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    _xScrollSpeed = Float(reader, "x-speed", _xScrollSpeed);
    _yScrollSpeed = Float(reader, "y-speed", _yScrollSpeed);
}

} // namespace Client::UiExtensions
