#pragma once

#include "engine/ui/Image.h"

#include <functional>

namespace Client::UiExtensions {

/// An image that takes a touch only where its picture has shape: inside its rectangle but
/// outside every triangle of the sprite's mesh is not a hit, so irregular pictures lying close
/// together answer only to touches on what they show.
class ImageWithHitDetectionOnShape
    : public Engine::Cloneable<ImageWithHitDetectionOnShape, Engine::UI::Image> {
public:
    /// A mapping of normalised sprite points to where the image draws them.
    using Remap = std::function<glm::vec2(glm::vec2)>;

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Engine::UI::EventCamera* camera) const override;
    /// Whether a point in the rectangle's local space lies on the sprite's mesh as it is drawn.
    bool IsLocalPointOnShape(glm::vec2 localPoint) const;

    static float Relerp(float oldMin, float oldMax, float value, float newMin, float newMax);
    /// The drawn size: the sprite's own proportions when the aspect is kept (simple and filled).
    glm::vec2 GetSizeForCalc() const;
    glm::vec2 ToSpritePoint(glm::vec2 p, glm::vec2 size) const;
    glm::vec2 MeshVertToSprite(glm::vec2 p) const;
    /// How a sliced image stretches its middle and keeps its borders; the identity otherwise.
    Remap GetRedistribution(glm::vec2 size) const;
    /// Barycentric: the corners are inside, the far edge (s + t = 1) is not.
    static bool IsPointInTriangle(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c);
};

} // namespace Client::UiExtensions
