#pragma once

#include "learning/LearningJourneyData.h"

#include "framework/scene/CanvasLayoutWrapper.h"
#include "framework/scene/Screen.h"

#include <memory>
#include <vector>

namespace Client::Layouts::Screens::LearningJourney {
namespace LearningJourneyUI {
class LearningJourneyUILayout;
class LearningJourneyCastleDotLayout;
} // namespace LearningJourneyUI
namespace LearningJourneyProgressionDot {
class LearningJourneyProgressionDotLayout;
}
namespace LearningJourneyActivityPage {
class LearningJourneyActivityPageLayout;
}
} // namespace Client::Layouts::Screens::LearningJourney

namespace Client::Screens::Parents {

/// The child's way through the learning journey, for a grown-up: a path with a dot for each
/// topic of each level, gold up to where the child is, and a page for each topic with the
/// pictures of its words. It shows what the device saved; with nothing saved the path is bare.
class LearningJourneyScreen : public Tech::Vexel::ScreenKind<LearningJourneyScreen, Tech::Vexel::Screen> {
public:
    using UILayout = Client::Layouts::Screens::LearningJourney::LearningJourneyUI::LearningJourneyUILayout;
    using CastleLayout =
        Client::Layouts::Screens::LearningJourney::LearningJourneyUI::LearningJourneyCastleDotLayout;
    using DotLayout = Client::Layouts::Screens::LearningJourney::LearningJourneyProgressionDot::
        LearningJourneyProgressionDotLayout;
    using PageLayout = Client::Layouts::Screens::LearningJourney::LearningJourneyActivityPage::
        LearningJourneyActivityPageLayout;

    class View : public Tech::Vexel::CanvasLayoutWrapper<View, UILayout> {
    public:
        explicit View(Tech::Vexel::Scope& scope);
        View(const View& other);
        ~View() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    };
    class Dot : public Tech::Vexel::CanvasLayoutWrapper<Dot, DotLayout> {
    public:
        explicit Dot(Tech::Vexel::Scope& scope);
        Dot(const Dot& other);
        ~Dot() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    };
    class Page : public Tech::Vexel::CanvasLayoutWrapper<Page, PageLayout> {
    public:
        explicit Page(Tech::Vexel::Scope& scope);
        Page(const Page& other);
        ~Page() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    };

    LearningJourneyScreen();
    ~LearningJourneyScreen() override;

    /// Asks the grown-ups' question first, unless it was answered in this run; the journey
    /// opens over whatever is on top once it is answered.
    static void OpenBehindGate();

    const ClientProgression::LearningJourneyData& Journey() const noexcept { return _journey; }
    int ShownPage() const noexcept { return _page; }
    int PageCount() const noexcept { return static_cast<int>(_pages.size()); }
    void ShowPage(int page);

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    void FillPage(Page& page, const ClientProgression::LearningJourneyData::Stop& stop, size_t index);
    void Close();
    Tech::Flow::Routine ShowFirstPage(int page);

    Engine::Ref<View> _view;
    Engine::Ref<Dot> _dotMaster;
    Engine::Ref<Page> _pageMaster;
    std::vector<Engine::Ref<Dot>> _dots;
    /// Each dot's sounds: a finished dot ticks as it fills.
    std::vector<Engine::Ref<Tech::Flow::Transient>> _dotSounds;
    std::vector<Engine::Ref<Page>> _pages;
    std::unique_ptr<CastleLayout> _castle;
    ClientProgression::LearningJourneyData _journey;
    int _page = 0;
};

} // namespace Client::Screens::Parents
