#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
class TemplateAsset;
namespace UI {
class RectTransform;
}
} // namespace Engine

namespace Client {

/// Stretching canvas rectangles over the whole of their parent.
class RteRectTools {
public:
    /// Anchors from corner to corner, no offsets, unit scale, at the parent's centre.
    static void SetFullScreen(Engine::UI::RectTransform& rect);
    /// A copy of the template under `parent`, stretched over it; its rectangle, when it has one,
    /// is made full screen.
    static Engine::Ref<Engine::SceneObject> CreateFullScreenGO(const Engine::TemplateAsset& mould,
                                                               Engine::SceneObject& parent);
};

} // namespace Client
