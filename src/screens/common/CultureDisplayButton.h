#pragma once

#include "framework/scene/Physical.h"
#include "framework/text/Language.h"

#include "engine/core/Event.h"

#include <memory>

namespace Client::Layouts::Screens::Common::CultureDisplayButton {
class CultureDisplayButtonLayout;
}

namespace Client::Screens::Common {

/// The settings pages' button that shows the interface language by its own name and opens the
/// language choice when pressed. Its user parents it.
class CultureDisplayButton
    : public Tech::Vexel::CloneableWrapper<CultureDisplayButton, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::Common::CultureDisplayButton::CultureDisplayButtonLayout;

    CultureDisplayButton(Tech::Vexel::Scope& scope, bool isWhite);
    CultureDisplayButton(const CultureDisplayButton& other);
    ~CultureDisplayButton() override;

    Engine::Event<> Click;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    bool Interactable() const;
    void SetInteractable(bool interactable);
    /// Shows the language's own name ("English (UK)", "日本語"...).
    void SetCulture(Tech::Localisation::Language language);
    /// Shows the current interface language, one frame from now.
    Tech::Flow::Routine Refresh();
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    std::unique_ptr<Layout> _layout;
    bool _isWhite = false;
};

} // namespace Client::Screens::Common
