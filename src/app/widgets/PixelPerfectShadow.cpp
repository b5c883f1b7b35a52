/*
 * Adds coloured, offset copies of a graphic's vertices to its mesh, one for the shadow and four
 * for the outline. Both ModifyMesh overrides copy the mesh into a pooled list, let ApplyShadow
 * work on that list, then write the result back and return the list to the pool. Both take their
 * colour from EffectColour, which Read steers through UseCustomColor.
 */
#include "app/widgets/PixelPerfectShadow.h"

#include "app/widgets/CustomListPool.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Client::UiExtensions {

using Engine::UI::UIVertex;
using Engine::UI::UIVertexList;

namespace {
uint8_t RoundedByte(float value) {
    return static_cast<uint8_t>(std::nearbyint(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Engine::Color32 PixelPerfectShadow::EffectColour() const {
    Engine::Color c =
        UseCustomColor ? EffectColor() : TeacherPlatform::TeacherPlatformColours::GetColor(Color);
    return {RoundedByte(c.r), RoundedByte(c.g), RoundedByte(c.b), RoundedByte(c.a)};
}

void PixelPerfectShadow::ModifyMesh(UIVertexList& triangles) {
    if (!IsActiveAndEnabled())
        return;
    auto list = CustomListPool<UIVertex>::Get();
    list->assign(triangles.begin(), triangles.end());
    glm::vec2 d = EffectDistance();
    ApplyShadow(*list, EffectColour(), 0, list->size(), d.x, d.y);
    triangles.assign(list->begin(), list->end());
    CustomListPool<UIVertex>::Release(std::move(list));
}

void PixelPerfectOutline::ModifyMesh(UIVertexList& triangles) {
    if (!IsActiveAndEnabled())
        return;
    auto list = CustomListPool<UIVertex>::Get();
    list->assign(triangles.begin(), triangles.end());
    const size_t n = list->size();
    // Room for the original vertices and four copies, so the passes below need not reallocate: 6
    // vertices reserve 30.
    if (list->capacity() < 5 * n)
        list->reserve(5 * n);
    glm::vec2 d = EffectDistance();
    // With a canvas scale of 2 an offset of 1 becomes 0.5. A zero scale is passed over, as it
    // cannot divide.
    if (PixelPerfectEnabled)
        if (auto* canvas = Owner().GetComponentInParent<Engine::UI::Canvas>();
            canvas && canvas->ScaleFactor() != 0)
            d /= canvas->ScaleFactor();
    const Engine::Color32 colour = EffectColour();
    // Each pass starts where the one before it ended. With 6 vertices the ranges begin at 0, 6, 12
    // and 18, so the order of the calls and their bounds belong together.
    ApplyShadow(*list, colour, 0, n, d.x, d.y);
    ApplyShadow(*list, colour, n, 2 * n, d.x, -d.y);
    ApplyShadow(*list, colour, 2 * n, 3 * n, -d.x, d.y);
    ApplyShadow(*list, colour, 3 * n, 4 * n, -d.x, -d.y);
    triangles.assign(list->begin(), list->end());
    CustomListPool<UIVertex>::Release(std::move(list));
}

void PixelPerfectShadow::Read(Engine::TemplateReader& reader) {
    Shadow::Read(reader);
    using namespace Engine::JsonFields;
    // A palette entry wins over a colour when the template has both. With neither, the palette
    // colour already held is used.
    if (Has(reader, "palette")) {
        Color = static_cast<TeacherPlatform::FontColour>(Int(reader, "palette", 0));
        UseCustomColor = false;
    } else {
        UseCustomColor = Has(reader, "colour");
    }
    PixelPerfectEnabled = Bool(reader, "pixel-perfect", PixelPerfectEnabled);
    SetUseGraphicAlpha(Bool(reader, "use-graphic-alpha", UseGraphicAlpha()));
}

} // namespace Client::UiExtensions
