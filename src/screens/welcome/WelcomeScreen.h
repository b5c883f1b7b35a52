#pragma once

#include "app/startup/StartupHooks.h"

#include "layouts/ParentDashboard.h"

#include "framework/general/Seam.h"
#include "framework/scene/Screen.h"

#include <functional>

namespace Client::Screens::Welcome {

/// The grown-ups' screens the welcome screen opens, installed by their part of the application.
/// The null form has none, so neither button shows, and the world is open.
class GrownUpsScreens : public Tech::General::Seam<GrownUpsScreens> {
public:
    virtual bool HasLearningJourney() { return false; }
    /// The learning journey's screen to put over the welcome screen; none where it opens itself.
    virtual Engine::Ref<Tech::Vexel::Screen> LearningJourney() { return {}; }
    virtual bool HasParentDashboard() { return false; }
    virtual Engine::Ref<Tech::Vexel::Screen> ParentDashboard() { return {}; }
    /// Whether the world waits behind the learning journey.
    virtual bool WorldLocked() { return false; }
};

/// The view of the welcome screen: the way into the world, the learning journey, the parents'
/// corner and the exit.
class WelcomeScreenPhysical : public Tech::Vexel::Physical {
public:
    using Layout = Client::Layouts::Screens::ParentDashboard::WelcomeScreen::WelcomeScreenLayout;
    explicit WelcomeScreenPhysical(Tech::Vexel::Scope& scope) : Physical(scope) {}

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }
    const std::optional<Layout>& GetLayout() const noexcept { return _layout; }

    Engine::Event<> EnterWorld;

protected:
    void PostInstantiate() override;

private:
    /// Opens a grown-up's screen over this one; the screen shows again when it closes.
    void Open(const std::function<Engine::Ref<Tech::Vexel::Screen>()>& factory);

    std::optional<Layout> _layout;
};

/// The home edition's first screen once the world has loaded under it: a grown-up lets the
/// child into the world from here, or opens the learning journey or the parents' corner.
class WelcomeScreen : public Tech::Vexel::ScreenKind<WelcomeScreen, Tech::Vexel::Screen>,
                      public Client::App::IWelcomeScreen {
public:
    Client::App::PremiumWorldFlow NextPremiumFlow() const override { return _next; }
    bool IsFullScreen() const override { return true; }
    /// While it has the input, the grown-ups' side counts as open.
    void GainedFocus() override;
    void LostFocus() override;
    WelcomeScreenPhysical* View() const { return _view.Get(); }

    /// What the opening link's "forceLearningJourney" says: true opens the learning journey as
    /// the screen first shows, false leaves it out; none without a link or with another value.
    static std::optional<bool> ForcedLearningJourney();

protected:
    void CreatePhysicals() override;
    void PostLoad() override;
    /// It loads before it is put on the stack.
    bool ManagerCheck() const override { return false; }

private:
    Tech::Flow::Routine OpenForcedJourney();

    Engine::Ref<WelcomeScreenPhysical> _view;
    bool _forcedShown = false;
    Client::App::PremiumWorldFlow _next = Client::App::PremiumWorldFlow::None;
};

} // namespace Client::Screens::Welcome
