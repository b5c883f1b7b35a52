/*
 * Keeps an on/off state and paints a list of graphics to match it, on top of the styled button it
 * extends. The state comes from the template or a copied toggle, is first painted at start, and
 * flips on pointer down. Colour changes all pass through SetToggleState, so the state and the look
 * change together.
 */
#include "app/widgets/TeacherDashboardToggle.h"

#include "app/widgets/PaletteField.h"

#include "engine/render/JsonFields.h"
#include "engine/scene/TemplateReader.h"
#include "engine/ui/Graphic.h"

#include <nlohmann/json.hpp>

namespace Client::UiExtensions {

// The copied entries still point at the source toggle's graphics until RemapReferences redirects
// them.
TeacherDashboardToggle::TeacherDashboardToggle(const TeacherDashboardToggle& other)
    : Cloneable(other), _switchableGraphics(other._switchableGraphics), _toggleState(other._toggleState) {}

// Graphics that no longer exist are skipped; the state is stored even when the list is empty.
void TeacherDashboardToggle::SetToggleState(bool value) {
    _toggleState = value;
    for (const auto& entry : _switchableGraphics)
        if (Engine::UI::Graphic* graphic = entry.Graphic.Get())
            graphic->SetColor(
                TeacherPlatform::TeacherPlatformColours::GetColor(value ? entry.OnColour : entry.OffColour));
}

void TeacherDashboardToggle::Start() {
    TeacherDashboardButton::Start();
    SetToggleState(_toggleState);
}

void TeacherDashboardToggle::OnPointerDown(Engine::UI::PointerEventData& data) {
    // Flipped before the base handles the press, so whatever that sets off already reads the new
    // state.
    SetToggleState(!_toggleState);
    TeacherDashboardButton::OnPointerDown(data);
}

void TeacherDashboardToggle::Read(Engine::TemplateReader& reader) {
    TeacherDashboardButton::Read(reader);
    // Here "on" is the starting state; inside a "graphics" entry the same key names a colour.
    _toggleState = Engine::JsonFields::Bool(reader, "on", _toggleState);
    const auto& json = reader.Json();
    if (!json.contains("graphics"))
        return;
    const auto& entries = json["graphics"];
    if (!entries.is_array())
        reader.Fail("a toggle's \"graphics\" is a list");
    // Sized first: the references below keep the addresses of the entries' graphics.
    _switchableGraphics.assign(entries.size(), ToggleGraphics{});
    for (size_t i = 0; i < entries.size(); ++i) {
        const auto& entry = entries[i];
        if (!entry.is_object() || !entry.contains("graphic"))
            reader.Fail("a toggle's graphic entry names its \"graphic\"");
        auto& graphics = _switchableGraphics[i];
        graphics.OnColour = PaletteField(reader, entry, "on", graphics.OnColour);
        graphics.OffColour = PaletteField(reader, entry, "off", graphics.OffColour);
        reader.ReferenceAt(entry["graphic"], graphics.Graphic);
    }
}

void TeacherDashboardToggle::RemapReferences(Engine::ReferenceRemap& remap) {
    TeacherDashboardButton::RemapReferences(remap);
    for (auto& entry : _switchableGraphics)
        remap(entry.Graphic);
}

} // namespace Client::UiExtensions
