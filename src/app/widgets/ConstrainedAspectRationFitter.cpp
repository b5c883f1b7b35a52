/*
 * Sizes its own rectangle to a width-to-height ratio, with optional caps taken from a sprite or a
 * texture. Fit does the work: it runs on enabling, when the ratio is set and on the horizontal
 * layout pass, and it applies the caps through Restrict. LayoutInputSignature condenses the
 * parent's size and the rectangle's own size delta into one number for the layout watcher. A flag
 * drops calls to Fit that arrive while it is still resizing.
 */
#include "app/widgets/ConstrainedAspectRationFitter.h"

#include "engine/render/JsonFields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <cstring>
#include <optional>

namespace Client::UiExtensions {

// Null without an owner, or when the owner's transform is not a RectTransform; Fit and the
// signature both test for that.
Engine::UI::RectTransform* ConstrainedAspectRationFitter::WatchedRect() const {
    return OwnerOrNull() ? dynamic_cast<Engine::UI::RectTransform*>(&GetTransform()) : nullptr;
}

uint64_t ConstrainedAspectRationFitter::LayoutInputSignature() const {
    auto* rect = WatchedRect();
    if (!rect)
        return 0;
    glm::vec2 values[2] = {rect->ParentRect().Size(), rect->SizeDelta()};
    uint64_t parent = 0, own = 0;
    // Each size is two floats, copied bit for bit into 64 bits. Multiplying the parent's part
    // before the xor keeps equal parent and own values from simply cancelling out.
    std::memcpy(&parent, &values[0], sizeof parent);
    std::memcpy(&own, &values[1], sizeof own);
    return parent * 31 ^ own;
}

void ConstrainedAspectRationFitter::OnEnable() {
    Watch();
    Fit();
}

// The ratio should be above zero, as the width-controlled and fit-parent modes divide by it.
void ConstrainedAspectRationFitter::SetAspectRatio(float aspectRatio) {
    _aspectRatio = aspectRatio;
    Fit();
}

// Axis 0 is the width and 1 the height. It only ever shrinks, and a maximum of 0 means no cap. The
// rectangle must exist, which Fit has checked before calling.
void ConstrainedAspectRationFitter::Restrict(int axis, float maximum) {
    auto* rect = WatchedRect();
    if (maximum > 0 && rect->GetRect().Size()[axis] > maximum)
        rect->SetSizeWithCurrentAnchors(axis == 0 ? Engine::UI::Axis::Horizontal : Engine::UI::Axis::Vertical,
                                        maximum);
}

void ConstrainedAspectRationFitter::Fit() {
    auto* rect = WatchedRect();
    if (rect == nullptr || !IsActiveAndEnabled() || _ignoreDimensionChanged)
        return;
    glm::vec2 limit{0, 0};
    // The sprite comes first; the texture is looked at only when the sprite gives no limit. If
    // neither does, the zeros leave both axes uncapped.
    if (auto* image = _imageComponent.Get(); _restrictToSpriteSize && image && image->GetSprite())
        limit = image->GetSprite()->TextureRect().Size();
    else if (auto* raw = _rawImage.Get(); _restrictToTextureSize && raw && raw->GetTexture())
        limit = {float(raw->GetTexture()->Width()), float(raw->GetTexture()->Height())};
    _ignoreDimensionChanged = true;
    switch (_aspectMode) {
    case Mode::None:
        Restrict(0, limit.x);
        Restrict(1, limit.y);
        break;
    case Mode::WidthControlled:
        // The cap comes before the height is derived, so the height follows the capped width: 300
        // capped to 200 at ratio 2 gives a height of 100.
        Restrict(0, limit.x);
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, rect->GetRect().width / _aspectRatio);
        break;
    case Mode::HeightControlled:
        Restrict(1, limit.y);
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, rect->GetRect().height * _aspectRatio);
        break;
    case Mode::FitParent: {
        glm::vec2 parent = rect->ParentRect().Size();
        rect->SetAnchors({0, 0}, {1, 1});
        rect->SetAnchoredPosition({0, 0});
        // A parent of 400 by 100 at ratio 2 is too wide (100 * 2 < 400), so delta.x is 200 - 400 =
        // -200 and the rectangle becomes 200 by 100. A parent of 100 by 100 takes the other
        // branch: delta.y is 50 - 100 = -50, giving 100 by 50.
        glm::vec2 delta{0, 0};
        // The size delta that gives a size s on an axis stretched over the whole parent.
        if (parent.y * _aspectRatio < parent.x)
            delta.x = parent.y * _aspectRatio - parent.x;
        else
            delta.y = parent.x / _aspectRatio - parent.y;
        rect->SetSizeDelta(delta);
        Restrict(0, limit.x);
        Restrict(1, limit.y);
        break;
    }
    }
    _ignoreDimensionChanged = false;
}

void ConstrainedAspectRationFitter::Read(Engine::TemplateReader& reader) {
    using namespace Engine::JsonFields;
    _aspectMode = Choice(reader, "mode",
                         {{"none", Mode::None},
                          {"width-controlled", Mode::WidthControlled},
                          {"height-controlled", Mode::HeightControlled},
                          {"fit-parent", Mode::FitParent}},
                         _aspectMode);
    _aspectRatio = Float(reader, "ratio", _aspectRatio);
    _restrictToSpriteSize = Bool(reader, "sprite-limit", _restrictToSpriteSize);
    _restrictToTextureSize = Bool(reader, "texture-limit", _restrictToTextureSize);
    _restrictRect = Bool(reader, "restrict-rect", _restrictRect);
    reader.Reference("image", _imageComponent);
    reader.Reference("raw-image", _rawImage);
}

void ConstrainedAspectRationFitter::RemapReferences(Engine::ReferenceRemap& remap) {
    remap(_imageComponent);
    remap(_rawImage);
}

} // namespace Client::UiExtensions
