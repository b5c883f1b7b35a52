#pragma once

namespace Client {

/// Whether the grown-ups' side of the home edition is open. The welcome screen counts as part of
/// it while it has the input; a game started from there plays as a classroom game would (no
/// rewards, no world camera).
class ParentDashboardModel {
public:
    static ParentDashboardModel& Instance();
    /// False until the grown-ups' side is opened.
    static bool IsInDashboard();

    void SetInDashboard() noexcept { _inDashboard = true; }
    void ExitDashboard() noexcept { _inDashboard = false; }

private:
    bool _inDashboard = false;
};

} // namespace Client
