/*
 * Builds the sprite mask that lets one half of a tile show. The picture for a vertical or
 * horizontal cut is loaded before the mould, kept in a field that clones copy, and put on the mask
 * once the clone has a scene node. The owner then sets sorting orders and size, and both calls do
 * nothing until that layout exists.
 */
#include "activities/slicematch/MaskPhysical.h"

#include "activities/activities2d/SpriteLoading.h"

#include "assets/Activities.h"
#include "layouts/DigitalSliceMatchToMatrixMatch.h"

#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"

namespace Client::Activities::DigitalActivities::SliceMatchUp {

namespace Keys = Client::Assets::Activities::DigitalActivities::SliceMatchUp;

MaskPhysical::MaskPhysical(bool vertical, Tech::Vexel::Scope& scope)
    : CloneableWrapper(scope), _isVertical(vertical) {}
// The layout is left out of the copy, since it belongs to one scene node; PostInstantiate builds a
// new one for the clone.
MaskPhysical::MaskPhysical(const MaskPhysical& other)
    : CloneableWrapper(other), _maskSprite(other._maskSprite), _isVertical(other._isVertical) {}
MaskPhysical::~MaskPhysical() = default;

std::optional<Tech::Vexel::Assets::AssetKey> MaskPhysical::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::Physicals::HalfSquareMask);
}

Tech::Vexel::Assets::AssetKey MaskPhysical::GetMaskKey(bool isVertical) {
    return Tech::Vexel::Assets::AssetKey(isVertical ? Keys::Sprites::HalfSquareVertical
                                                    : Keys::Sprites::HalfSquareHorizontal);
}

Tech::Flow::Routine MaskPhysical::LoadMaskImage() {
    auto sprite = Activities2D::LoadSpriteAsync(GetMaskKey(_isVertical), GetScope());
    co_yield sprite;
    if (sprite->Available())
        _maskSprite = sprite->Value();
}

Tech::Flow::Routine MaskPhysical::LoadInternal() {
    co_yield LoadMaskImage();
    co_yield Physical2D::LoadInternal();
}

void MaskPhysical::PostInstantiate() {
    Physical2D::PostInstantiate();
    _layout = std::make_shared<Layout>(SceneNode());
    if (auto* mask = _layout->SpriteMask.Get())
        mask->SetSprite(_maskSprite);
}

Engine::UI::RectTransform* MaskPhysical::RectTransform() const {
    return _layout ? _layout->RectTransform.Get() : nullptr;
}

void MaskPhysical::SetLayerRange(int32_t min, int32_t max) {
    auto* mask = _layout ? _layout->SpriteMask.Get() : nullptr;
    if (!mask)
        return;
    // The bounds sit one step outside the tile's own orders, so that both end values are covered:
    // orders 3 to 5 give a back of 2 and a front of 6.
    mask->SetCustomRangeActive(true);
    mask->SetFrontSortingOrder(max + 1);
    mask->SetBackSortingOrder(min - 1);
}

void MaskPhysical::SetSize(glm::vec2 size) {
    if (auto* rect = RectTransform())
        rect->SetSizeDelta(size);
    auto* mask = _layout ? _layout->SpriteMask.Get() : nullptr;
    if (!mask || !mask->GetSprite())
        return;
    const glm::vec2 own = mask->GetSprite()->Size();
    // The scale is the wanted size over the sprite's own: a 2 by 2 sprite that must fill 0.8 by
    // 1.6 is scaled by 0.4 and 0.8. A sprite with an empty side would divide by zero, so the scale
    // is then left alone.
    if (own.x > 0 && own.y > 0)
        SceneNode().GetTransform().SetLocalScale(glm::vec3(size.x / own.x, size.y / own.y, 1));
}

} // namespace Client::Activities::DigitalActivities::SliceMatchUp
