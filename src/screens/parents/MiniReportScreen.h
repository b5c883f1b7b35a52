#pragma once

#include "framework/scene/CanvasLayoutWrapper.h"
#include "framework/scene/Screen.h"

namespace Client::Layouts::Screens::MiniReport::MiniReportUI {
class MiniReportUILayout;
}

namespace Client::Screens::Parents {

/// The short report of what the child learnt since the application started, with the way on
/// to the parents' area behind the grown-ups' question.
class MiniReportScreen : public Tech::Vexel::ScreenKind<MiniReportScreen, Tech::Vexel::Screen> {
public:
    enum class ResultKind : int32_t { Closed = 0, ToParentDashboard = 1 };

    class Panel : public Tech::Vexel::CanvasLayoutWrapper<
                      Panel, Client::Layouts::Screens::MiniReport::MiniReportUI::MiniReportUILayout> {
    public:
        explicit Panel(Tech::Vexel::Scope& scope);
        Panel(const Panel& other);
        ~Panel() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    };

    /// `timeExpired`: shown because play time is over, so "keep learning" asks a grown-up.
    explicit MiniReportScreen(bool timeExpired) : _timeExpired(timeExpired) {}
    ~MiniReportScreen() override;
    static Engine::Ref<MiniReportScreen> Create(bool timeExpired);

    ResultKind Result() const noexcept { return _result; }
    Panel* GetPanel() const { return _panel.Get(); }

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    void Close(ResultKind result);

    bool _timeExpired;
    ResultKind _result = ResultKind::Closed;
    Engine::Ref<Panel> _panel;
};

} // namespace Client::Screens::Parents
