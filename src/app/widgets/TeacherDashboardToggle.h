#pragma once

#include "app/widgets/TeacherDashboardButton.h"

#include <vector>

namespace Engine::UI {
class Graphic;
}

namespace Client::UiExtensions {

/// One graphic a toggle recolours: its palette colour while on and while off.
struct ToggleGraphics {
    Engine::Weak<Engine::UI::Graphic> Graphic;
    TeacherPlatform::FontColour OnColour = TeacherPlatform::FontColour::White;
    TeacherPlatform::FontColour OffColour = TeacherPlatform::FontColour::White;
};

/// A styled button that keeps an on/off state, flipped by each press, and shows it in the
/// palette colours of its graphics.
class TeacherDashboardToggle : public Engine::Cloneable<TeacherDashboardToggle, TeacherDashboardButton> {
public:
    TeacherDashboardToggle() = default;
    TeacherDashboardToggle(const TeacherDashboardToggle& other);

    bool ToggleState() const { return _toggleState; }
    /// Stores the state and recolours every graphic.
    void SetToggleState(bool value);
    std::vector<ToggleGraphics>& SwitchableGraphics() { return _switchableGraphics; }

    void OnPointerDown(Engine::UI::PointerEventData& data) override;

protected:
    void Read(Engine::TemplateReader& reader) override;
    void Start() override;
    void RemapReferences(Engine::ReferenceRemap& remap) override;

private:
    std::vector<ToggleGraphics> _switchableGraphics;
    bool _toggleState = false;
};

} // namespace Client::UiExtensions
