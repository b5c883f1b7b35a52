/*
 * Shows a line of text on a strip made from its mould and deletes the strip when its button is
 * pressed. PostInstantiate binds the layout, so text can be set or read only from then on.
 */
#include "activities/findfive/GenericNotificationStrip.h"

#include "assets/Activities.h"
#include "layouts/DigitalMatchMasterToFindFive.h"

#include "app/widgets/TeacherDashboardText.h"

#include "engine/ui/Button.h"

namespace Client::Activities::Activities2D::Find5 {

GenericNotificationStrip::GenericNotificationStrip(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}
// A copy first shares the original's _layout; PostInstantiate replaces it with one bound to the
// copy's own node.
GenericNotificationStrip::GenericNotificationStrip(const GenericNotificationStrip& other) = default;
GenericNotificationStrip::~GenericNotificationStrip() = default;

std::optional<Tech::Vexel::Assets::AssetKey> GenericNotificationStrip::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Activities::DigitalActivities::Find5::Moulds::GenericNotificationStrip);
}

void GenericNotificationStrip::PostInstantiate() {
    Physical::PostInstantiate();
    _layout = std::make_shared<Layouts::Activities::DigitalActivities::Find5::Moulds::
                                   GenericNotificationStrip::GenericNotificationStripLayout>(SceneNode());
    if (auto* button = _layout->Button.Get())
        button->OnClick.Add(this, [this] { Delete(); });
}

// Without a bound layout or a text in it the call is dropped, and the string is not kept for
// later.
void GenericNotificationStrip::SetText(const std::string& text) {
    if (_layout && _layout->Text)
        _layout->Text->SetText(text);
}

std::string GenericNotificationStrip::Text() const {
    return _layout && _layout->Text ? _layout->Text->GetText() : std::string();
}

} // namespace Client::Activities::Activities2D::Find5
