/*
 * Colours an image from the palette and turns its anchor choice into a rectangle stretched along
 * one edge or the middle of the parent. Read fills in the settings and Awake applies them through
 * ForceRefresh; a later change to Anchor, Style or Height shows only after ForceRefresh runs
 * again.
 */
#include "app/widgets/InsideLine.h"

#include "app/widgets/PaletteField.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/RectTransform.h"

namespace Client::UiExtensions {

void InsideLine::ForceRefresh() {
    SetColor(TeacherPlatform::TeacherPlatformColours::GetColor(Style));
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(&GetTransform());
    // With None the line is still coloured, but its rectangle stays as it was set.
    if (rect == nullptr || Anchor == AnchorType::None)
        return;
    struct Placement {
        glm::vec2 Pivot, Min, Max, OffsetMin, OffsetMax;
    };
    const float t = Height;
    Placement placement{};
    switch (Anchor) {
    case AnchorType::Bottom: placement = {{0, 0}, {0, 0}, {1, 0}, {0, 0}, {0, t}}; break;
    // With a Height of 10 the anchors span the parent's top edge and the offsets run from -10 to
    // 0, so the line fills the 10 units below that edge.
    case AnchorType::Top: placement = {{0, 1}, {0, 1}, {1, 1}, {0, -t}, {0, 0}}; break;
    case AnchorType::Left: placement = {{0, 0}, {0, 0}, {0, 1}, {0, 0}, {t, 0}}; break;
    case AnchorType::Right: placement = {{1, 0}, {1, 0}, {1, 1}, {-t, 0}, {0, 0}}; break;
    case AnchorType::SplitVertical: placement = {{0.5f, 0.5f}, {0.5f, 0}, {0.5f, 1}, {0, 0}, {t, 0}}; break;
    case AnchorType::SplitHorizontal: placement = {{0.5f, 0.5f}, {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, t}}; break;
    case AnchorType::None: return;
    }
    // The offsets are measured from the anchors, so they come last and settle the final size and
    // place.
    rect->SetPivot(placement.Pivot);
    rect->SetAnchors(placement.Min, placement.Max);
    rect->SetLocalPosition({0, 0, 0});
    rect->SetOffsetMin(placement.OffsetMin);
    rect->SetOffsetMax(placement.OffsetMax);
}

void InsideLine::Awake() {
    Image::Awake();
    ForceRefresh();
}

void InsideLine::Read(Engine::TemplateReader& reader) {
    Image::Read(reader);
    using namespace Engine::JsonFields;
    Anchor = Choice(reader, "anchor",
                    {{"bottom", AnchorType::Bottom},
                     {"top", AnchorType::Top},
                     {"left", AnchorType::Left},
                     {"right", AnchorType::Right},
                     {"none", AnchorType::None},
                     {"split-vertical", AnchorType::SplitVertical},
                     {"split-horizontal", AnchorType::SplitHorizontal}},
                    Anchor);
    Style = PaletteField(reader, reader.Json(), "style", Style);
    Height = Float(reader, "thickness", Height);
}

} // namespace Client::UiExtensions
