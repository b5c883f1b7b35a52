#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class BoxCollider2D;
class SpriteRenderer;
class TemplateReader;
} // namespace Engine
namespace Engine::UI {
class RectTransform;
}

namespace Client::Scripts {

/// Keeps a sliced sprite (and its 2D collider) the size of a rectangle that follows its parent's
/// size, so a world-space sprite can be laid out like interface.
class SizeSpriteByRectTransform : public Engine::Cloneable<SizeSpriteByRectTransform, Engine::Component> {
public:
    enum class PivotMode : int32_t { Sprite = 0, Centered = 1 };

    Engine::Weak<Engine::UI::RectTransform> _childRectTransform;
    Engine::Weak<Engine::UI::RectTransform> _parentRectTransform;
    Engine::Weak<Engine::SpriteRenderer> _renderer;
    Engine::Weak<Engine::BoxCollider2D> _collider;
    PivotMode _pivotMode = PivotMode::Sprite;
    float _scale = 1;

    /// One frame's work: a change of the parent shows in the sprite a frame later.
    void Resize();

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Update() override { Resize(); }
    void RemapReferences(Engine::ReferenceRemap& remap) override;
};

} // namespace Client::Scripts
