#pragma once

#include "layouts/CommonScreens.h"

#include "framework/scene/Screen.h"

#include "engine/core/Color.h"

#include <functional>

namespace Client::Screens::Menus {

/// The menu over a running activity: it darkens the picture and holds the activity until the
/// child carries on, starts it again or leaves it.
class InGameMenu : public Tech::Vexel::CloneableWrapper<InGameMenu, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::Common::InGameMenu::InGameMenuLayout;
    static constexpr int FadeInTime = 1000;
    static constexpr int FadeOutTime = 0;

    explicit InGameMenu(Tech::Vexel::Scope& scope) : CloneableWrapper(scope) {}

    /// Closing by the close button leaves the overlay hidden instead of in its game look.
    bool HideUIOnClose = false;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

    /// Opens the menu over the stack and holds the current activity.
    static Engine::Ref<Tech::Vexel::GenericScreen<InGameMenu>> Open();

    void QuitMenu();
    void CloseMenu(bool hideUI, bool resumeActivity);
    void RestartActivity();
    void QuitActivity();
    /// The darkening (or its end); the transient ends with it, at once without a fade image.
    Engine::Ref<Tech::Flow::Transient> Fade(bool fadeIn);

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
    Engine::Color _fadeInColour{0, 0, 0, 0.5f};
    Engine::Color _fadeOutColour{0, 0, 0, 0};
    bool _closing = false;
};

} // namespace Client::Screens::Menus
