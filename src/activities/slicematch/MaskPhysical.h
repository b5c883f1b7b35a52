#pragma once

#include "framework/scene/Physical2D.h"

#include <memory>

namespace Engine {
class Sprite;
}
namespace Engine::UI {
class RectTransform;
}
namespace Client::Layouts::Activities::DigitalActivities::SliceMatchUp::Physicals::HalfSquareMask {
class HalfSquareMaskLayout;
}

namespace Client::Activities::DigitalActivities::SliceMatchUp {

/// The half of a tile that shows: a sprite mask over one half, opening only for the tile's own
/// sorting orders so that a half dragged over another tile does not show through it.
class MaskPhysical : public Tech::Vexel::CloneableWrapper<MaskPhysical, Tech::Vexel::Physical2D> {
public:
    using Layout =
        Layouts::Activities::DigitalActivities::SliceMatchUp::Physicals::HalfSquareMask::HalfSquareMaskLayout;

    MaskPhysical(bool vertical, Tech::Vexel::Scope& scope);
    MaskPhysical(const MaskPhysical& other);
    ~MaskPhysical() override;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    Engine::UI::RectTransform* RectTransform() const;
    /// Opens for the sorting orders from `min` to `max`.
    void SetLayerRange(int32_t min, int32_t max);
    /// Sizes the mask's picture to `size` world units, in the mask's own plane.
    void SetSize(glm::vec2 size);
    bool IsVertical() const noexcept { return _isVertical; }

    static Tech::Vexel::Assets::AssetKey GetMaskKey(bool isVertical);

protected:
    Tech::Flow::Routine LoadInternal() override;
    void PostInstantiate() override;

private:
    Tech::Flow::Routine LoadMaskImage();

    Engine::Ref<Engine::Sprite> _maskSprite;
    std::shared_ptr<Layout> _layout;
    bool _isVertical = false;
};

} // namespace Client::Activities::DigitalActivities::SliceMatchUp
