#pragma once

#include "screens/setupflow/SetupFlowSettings.h"

#include "layouts/StickerBookSetupAndPopups.h"

#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"

#include <memory>

namespace Client::Screens::SetupFlow {

/// One question of the first-run flow on the shared content panel. The flow runs `Prepare`
/// before the panel enters, `Shown` once it is on screen and `Finish` when it is left; the
/// panel stores its choice in `Finish`.
class SetupFlowPanel : public Tech::Vexel::Physical {
public:
    using Layout = Client::Layouts::Screens::SetupFlow::ContentPanel::ContentPanelLayout;

    SetupFlowPanel(Tech::Vexel::Scope& scope, std::shared_ptr<const SetupFlowSettings> settings);

    Engine::Event<> Back;
    Engine::Event<> Continue;
    Engine::Event<bool> RequestShowSetupFlowScreen;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    virtual bool Interactable() const { return _interactable; }
    virtual void SetInteractable(bool interactable);
    virtual Tech::Flow::Routine Prepare();
    virtual Tech::Flow::Routine Finish();
    virtual Tech::Flow::Routine Shown();
    virtual void SetContinueActive(bool active);
    virtual void SetBackActive(bool active);
    virtual bool ShouldDisplay() { return true; }
    virtual bool ShouldInstantiate() = 0;

    void InvokeContinueClicked() { Continue.Raise(); }
    void InvokeBackClicked() { Back.Raise(); }
    void InvokeContinueEvent();
    void InvokeBackEvent();
    void InvokeRequestShowSetupFlowScreen(bool shouldShow);
    bool MaskEnabled() const;
    void SetMaskEnabled(bool enabled);
    /// Slides the panel in (from the right, or from the left when mirrored); the transient
    /// ends with the motion. A trigger without a clip of its name ends at once.
    Engine::Ref<Tech::Flow::Transient> Enter(bool mirrored);
    Engine::Ref<Tech::Flow::Transient> Exit(bool mirrored);
    Engine::Ref<Tech::Flow::Transient> PlayAnimation(const std::string& trigger);
    void UpdateButtonSpacer();
    void RelocaliseButtonText();
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }
    void SetHeader(const std::string& text);

protected:
    void PostInstantiate() override;

    std::shared_ptr<const SetupFlowSettings> _settings;
    std::optional<Layout> _layout;

private:
    void Cleanup();

    float _tallestButton = 0;
    bool _interactable = false;
};

} // namespace Client::Screens::SetupFlow
