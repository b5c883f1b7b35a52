/*
 * Declares a canvas object whose layout is an optional that stays empty until instantiation and
 * then serves both the texts and the panel holder.
 */
#pragma once

#include "layouts/StickerBookSetupAndPopups.h"

#include "framework/scene/Physical.h"

#include "engine/ui/RectTransform.h"

namespace Client::Screens::SetupFlow {

/// The sky behind the first-run questions, with the welcome and the exit button.
class SetupFlowBG : public Tech::Vexel::Physical {
public:
    using Layout = Client::Layouts::Screens::SetupFlow::SetupFlowBG::SetupFlowBGLayout;
    using Physical::Physical;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    // Dereferences the layout unchecked, so call it only after instantiation; GetLayout can be
    // tested for emptiness first.
    Engine::UI::RectTransform& PanelHolder() const { return *_layout->PanelHolder; }
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

protected:
    void PostInstantiate() override;

private:
    void SetWelcomeText();
    std::optional<Layout> _layout;
};

} // namespace Client::Screens::SetupFlow
