#pragma once

#include "screens/parents/TimeSetter.h"

#include "framework/scene/CanvasLayoutWrapper.h"
#include "framework/scene/Screen.h"

#include <functional>

namespace Client::Layouts::Screens::ParentDashboard {
namespace Internals::ParentAuthorisationDisplay {
class ParentAuthorisationDisplayLayout;
}
namespace ParentDashboardBlockeerScreen {
class ParentDashboardBlockeerScreenLayout;
}
} // namespace Client::Layouts::Screens::ParentDashboard

namespace Client::Screens::Parents {

/// The grown-ups' question in front of the parents' area and of more play: a sum to answer.
/// With a time setter the grown-up also chooses how many more minutes the child may play.
class ParentAuthenticationScreen
    : public Tech::Vexel::ScreenKind<ParentAuthenticationScreen, Tech::Vexel::Screen> {
public:
    enum class Mode : int32_t { Play = 0, TimeSettings = 1, Dashboard = 2, LogOut = 3 };
    enum class Result : int32_t { Confirmed = 0, Denied = 1 };

    /// The gate's panel: the reason, the sum with its answer field, the time setter and the
    /// way back.
    class Blocker : public Tech::Vexel::CanvasLayoutWrapper<
                        Blocker, Client::Layouts::Screens::ParentDashboard::ParentDashboardBlockeerScreen::
                                     ParentDashboardBlockeerScreenLayout> {
    public:
        using DisplayLayout = Client::Layouts::Screens::ParentDashboard::Internals::
            ParentAuthorisationDisplay::ParentAuthorisationDisplayLayout;
        explicit Blocker(Tech::Vexel::Scope& scope);
        Blocker(const Blocker& other);
        ~Blocker() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
        const DisplayLayout& Display() const { return *_display; }

    protected:
        void PostInstantiate() override;

    private:
        std::unique_ptr<DisplayLayout> _display;
    };

    ParentAuthenticationScreen(Mode mode, bool withTimeSetter, std::function<void(Result, int)> onAuth);
    ~ParentAuthenticationScreen() override;

    /// Shows the gate and reports the answer; none (and no answer) when no gate is needed:
    /// no child lock, or the parents' area asked again in the run in which it was opened.
    static Engine::Ref<ParentAuthenticationScreen> Overlay(std::function<void(Result)> onAuth, Mode mode);
    /// The gate with the time setter: the minutes granted, 0 when the grown-up went back.
    static Engine::Ref<Tech::Flow::Future<int>> AuthenticateAndGetTime();
    /// Ends the pass into the parents' area that a right answer in `Dashboard` mode gives for
    /// the rest of the run; the run's end calls it.
    static void ForgetDashboardPass() { _dashboardPassed = false; }

    /// The answer of the current question; for the driver and tests.
    int ExpectedAnswer() const { return _a + _b; }
    bool Answered() const { return _answered; }
    Blocker* GetBlocker() const { return _blocker.Get(); }
    TimeSetter* GetTimeSetter() const { return _timeSetter.get(); }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    void NewQuestion();
    void CloseUpTimeSetterRow();
    void Check();
    void Finish(Result result);

    Mode _mode;
    bool _withTimeSetter;
    std::function<void(Result, int)> _onAuth;
    Engine::Ref<Blocker> _blocker;
    std::unique_ptr<TimeSetter> _timeSetter;
    int _a = 0, _b = 0;
    bool _answered = false;
    static inline bool _dashboardPassed = false;
};

} // namespace Client::Screens::Parents
