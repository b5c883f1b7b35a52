#pragma once

#include "app/text/FontColour.h"

#include "engine/ui/Image.h"

namespace Client::UiExtensions {

/// A line of the palette's colours drawn just inside one edge of its parent, or across its
/// middle.
class InsideLine : public Engine::Cloneable<InsideLine, Engine::UI::Image> {
public:
    enum class AnchorType : int32_t {
        Bottom = 0,
        Top = 1,
        Left = 2,
        Right = 3,
        None = 4,
        SplitVertical = 5,
        SplitHorizontal = 6
    };

    AnchorType Anchor = AnchorType::Bottom;
    TeacherPlatform::FontColour Style = TeacherPlatform::FontColour::LightGrey;
    /// The line's thickness.
    float Height = 10;

    /// Colours the line and places it at its edge.
    void ForceRefresh();

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Awake() override;
};

} // namespace Client::UiExtensions
