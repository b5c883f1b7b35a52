/*
 * Carries a child rectangle's scaled size over to a sprite renderer and an optional collider, and
 * places the child to suit the chosen pivot. Resize runs each frame and works from the size the
 * child has on entry; only as its last step does the child take the parent's size, ready for the
 * next pass.
 */
#include "app/widgets/SizeSpriteByRectTransform.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/JsonFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"

namespace Client::Scripts {

void SizeSpriteByRectTransform::Resize() {
    auto* child = _childRectTransform.Get();
    auto* parent = _parentRectTransform.Get();
    auto* renderer = _renderer.Get();
    if (child == nullptr || parent == nullptr || renderer == nullptr)
        return;
    glm::vec2 pivot{0.5f, 0.5f};
    const auto& sprite = renderer->GetSprite();
    if (_pivotMode == PivotMode::Sprite && sprite && sprite->GetTexture()) {
        // The pivot, in pixels of the sprite's rectangle, becomes a fraction of the whole texture:
        // 0.5 of a 64 pixel rectangle in a 128 pixel texture gives 0.25.
        glm::vec2 pixels = sprite->Pivot() * sprite->TextureRect().Size();
        glm::vec2 texture{float(sprite->GetTexture()->Width()), float(sprite->GetTexture()->Height())};
        pivot = pixels / texture;
    }
    child->SetPivot(pivot);
    glm::vec2 size = child->GetRect().Size();
    float z = child->LocalPosition().z;
    // Centred puts the child at local zero; otherwise a pivot x of 0.25 on a width of 200 at scale
    // 1 gives x = -50. Both keep z.
    if (_pivotMode == PivotMode::Centered)
        child->SetLocalPosition({0, 0, z});
    else
        child->SetLocalPosition({(pivot.x - 0.5f) * size.x * _scale, (pivot.y - 0.5f) * size.y * _scale, z});
    if (renderer->DrawMode() != Engine::SpriteDrawMode::Sliced &&
        renderer->DrawMode() != Engine::SpriteDrawMode::Tiled)
        renderer->SetDrawMode(Engine::SpriteDrawMode::Sliced);
    glm::vec2 target = size * _scale;
    // Compared first, so a steady layout sets neither the renderer's size nor the collider's.
    if (renderer->Size() != target)
        renderer->SetSize(target);
    if (auto* collider = _collider.Get(); collider && collider->Size() != target)
        collider->SetSize(target);
    child->SetSizeDelta(parent->GetRect().Size());
}

void SizeSpriteByRectTransform::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    reader.Reference("child", _childRectTransform);
    reader.Reference("parent", _parentRectTransform);
    reader.Reference("renderer", _renderer);
    reader.Reference("collider", _collider);
    _pivotMode = Choice(reader, "pivot", {{"sprite", PivotMode::Sprite}, {"centred", PivotMode::Centered}},
                        _pivotMode);
    _scale = Float(reader, "scale", _scale);
}

void SizeSpriteByRectTransform::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(_childRectTransform);
    remap(_parentRectTransform);
    remap(_renderer);
    remap(_collider);
}

} // namespace Client::Scripts
