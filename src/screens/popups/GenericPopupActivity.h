#pragma once

#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace Client::Layouts::Screens::Popups::ActivityGenericPopup {
class ActivityGenericPopupLayout;
}

namespace Client::Screens::Popups {

/// An activity's own yes/no question, drawn over the game in the activity's scope: the message,
/// a tick and a cross. It goes with the scope if it is never answered.
class GenericPopupActivity
    : public Tech::Vexel::CloneableWrapper<GenericPopupActivity, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Screens::Popups::ActivityGenericPopup::ActivityGenericPopupLayout;

    explicit GenericPopupActivity(Tech::Vexel::Scope& scope);
    GenericPopupActivity(const GenericPopupActivity& other);
    ~GenericPopupActivity() override;

    Engine::Event<bool> OnConfirm;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// Shows the question in `scope` and calls `onConfirmation` with the answer.
    static Engine::Ref<Tech::Flow::Coroutine> Spawn(const std::string& messageText, Tech::Vexel::Scope& scope,
                                                    std::function<void(bool)> onConfirmation);
    void Answer(bool yes);
    const Layout* GetLayout() const { return _layout.get(); }

protected:
    void PostInstantiate() override;

private:
    static Tech::Flow::Routine Show(std::string messageText, Engine::Weak<Tech::Vexel::Scope> scope,
                                    std::function<void(bool)> onConfirmation);
    std::unique_ptr<Layout> _layout;
};

} // namespace Client::Screens::Popups
