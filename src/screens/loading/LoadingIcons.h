#pragma once

#include "framework/flow/Routine.h"
#include "framework/flow/Transient.h"

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace Client::Screens::LoadingScreen {

class LoadingIconGame;
class LoadingIconDashboard;
class LoadingIconSimpleSpinner;

/// Makes the three loading icons once and keeps them; their users pick one with
/// `LoadingIcon::UseIcon`.
class LoadingIcons {
public:
    static LoadingIcons& Instance();

    LoadingIconGame* Game() const { return _game.Get(); }
    LoadingIconDashboard* Dashboard() const { return _dashboard.Get(); }
    LoadingIconSimpleSpinner* SimpleSpinner() const { return _simpleSpinner.Get(); }

    /// Loads the icons' templates and follows language changes; a second run replaces them.
    Tech::Flow::Routine Load();
    /// The start-up steps that pick an icon; nothing before `Load` has made them.
    static void UseDashboard();
    static void UseGame();
    /// Uses the spinner while `user` lives; once it is deleted the icon in use before comes
    /// back, unless another was chosen meanwhile. The set-up flow's waits use it over its
    /// panels; what loads after the flow shows the start-up's own icon again.
    static void UseSimpleSpinner(Tech::Flow::Transient& user);
    static void Reset();

private:
    Tech::Flow::Routine Spin();

    Engine::Ref<LoadingIconGame> _game;
    Engine::Ref<LoadingIconDashboard> _dashboard;
    Engine::Ref<LoadingIconSimpleSpinner> _simpleSpinner;
    Engine::Subscription _languageSubscription{};
    bool _spinning = false;
};

} // namespace Client::Screens::LoadingScreen
