/*
 * Holds the parts of a grid button that do not depend on its value type, so the OutlinedButton
 * template only forwards its layout here. A button shows either its text or its picture, and the
 * outline's colour tells whether it is selected.
 */
#include "screens/common/OutlinedButton.h"

#include "assets/Screens.h"

#include "app/widgets/TeacherDashboardText.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIText.h"

namespace Client::Screens::SetupFlow {

std::optional<Tech::Vexel::Assets::AssetKey> OutlinedButtonMouldKey() {
    return Tech::Vexel::Assets::AssetKey(
        Client::Assets::Screens::Popups::CultureSelector::GridSelectorButton);
}

void OutlinedButtonLook::ShowText(Layout& layout, const std::string& text) { layout.Text->SetText(text); }

void OutlinedButtonLook::ShowSprite(Layout& layout, const Engine::Ref<Engine::Sprite>& sprite) {
    layout.Image->SetSprite(sprite);
}

void OutlinedButtonLook::ShowKind(Layout& layout, bool picture) {
    layout.Image->Owner().SetActive(picture);
    layout.Text->Owner().SetActive(!picture);
}

void OutlinedButtonLook::SetOutline(Layout& layout, bool selected) {
    const Engine::Color target = selected ? Engine::Color(1, 1, 1, 1) : Engine::Color(0, 0, 0, 1);
    auto& outline = *layout.GridSelectorOutlineImage;
    const Engine::Color now = outline.GetColor();
    // Squared distance over the four channels: black to white gives 1+1+1+0 = 3 and is written,
    // while a colour within about 0.00001 of the target counts as already set.
    const float distance = (now.r - target.r) * (now.r - target.r) + (now.g - target.g) * (now.g - target.g) +
                           (now.b - target.b) * (now.b - target.b) + (now.a - target.a) * (now.a - target.a);
    if (distance >= 1e-10f)
        outline.SetColor(target);
}

bool OutlinedButtonLook::Interactable(const Layout& layout) { return layout.Button->Interactable(); }

void OutlinedButtonLook::SetInteractable(Layout& layout, bool interactable) {
    layout.Button->SetInteractable(interactable);
}

void OutlinedButtonLook::OnClick(Layout& layout, const Engine::Object* subscriber,
                                 std::function<void()> handler) {
    // The handler moves into the subscription, which is registered under the subscriber.
    layout.Button->OnClick.Add(subscriber, [handler = std::move(handler)] { handler(); });
}

} // namespace Client::Screens::SetupFlow
