#pragma once

#include "activities/digital/RoundGame.h"
#include "activities/sortitout/SortItOutActivityData.h"
#include "activities/sortitout/SortItOutAssetLoader.h"
#include "activities/sortitout/SortItOutScene.h"

#include <vector>

namespace Client::Activities::Common {
class TimedPhysicalGeneric;
}
namespace Client::Activities::DigitalActivities::Common::UIs {
class TopUI;
}

namespace Client::Activities::DigitalActivities::SortItOut {

namespace Physicals {
class CanvasSortElement;
class SortingArea;
} // namespace Physicals

/// Sort it out: the groups of a lesson's data source, one to a shelf. The pictures arrive one at
/// a time on a pad and are dragged onto the shelf of their group; a wrong drop sends a picture
/// back to the pad, a right one settles it beside its neighbours and says its word. When every
/// picture is on its shelf a thumbs-up shows and a popup offers another go. It keeps no score
/// and sets no result.
class SortItOutActivity
    : public Common::RoundGame<SortItOutScene, SortItOutAssetLoader, SortItOutActivityData> {
public:
    static constexpr const char* Title = "Sort It Out";
    static constexpr const char* LogPrefix = "#SortItOutActivity#[SortItOutActivity]";
    static constexpr int CongratsDurationMs = 4000;
    static constexpr float ParticleLifeTimeSeconds = 5.0f;
    static constexpr int NextElementDelayMs = 1000;

    explicit SortItOutActivity(const ActivityBlueprint& blueprint);
    ~SortItOutActivity() override;

    std::string GameTitle() const override;
    /// Every element of the run, in the order they are offered.
    const std::vector<Engine::Ref<Physicals::CanvasSortElement>>& Elements() const noexcept {
        return _elements;
    }
    /// The elements of each group; a group's place is the index of its shelf.
    const std::vector<std::vector<Engine::Ref<Physicals::CanvasSortElement>>>&
    GroupedElements() const noexcept {
        return _groupedElements;
    }
    /// The element on the pad now; none between two.
    Physicals::CanvasSortElement* CurrentElement() const;
    /// The shelf an element belongs on; -1 for one of no group.
    int32_t ShelfOf(const Physicals::CanvasSortElement& element) const;
    Physicals::SortingArea* Area() const noexcept { return _sortingArea.Get(); }
    Common::UIs::TopUI* TopBar() const noexcept { return _topUI.Get(); }

protected:
    void CreatePhysicals() override;
    Tech::Vexel::Assets::AssetKey ReadyTemplate() const override;
    /// Groups the shelves cannot take would leave pictures with nowhere to go.
    std::string Refusal() const override;
    /// One round: every picture onto its shelf.
    RoundPlan DeclarePlan() const override { return {1}; }
    Tech::Flow::Routine LoadRoundContent() override;
    Tech::Flow::Routine BeginPlay() override;
    /// The pictures come onto the pad one at a time until every one is placed.
    Tech::Flow::Routine PlayRound(int32_t round) override;
    /// The thumbs up.
    Tech::Flow::Routine EndPlay() override;
    /// Another go is offered at home too.
    bool OffersDebrief() const override { return true; }

private:
    void SetupUI();
    void CreateShelfItems();
    void SetOneItemFromEachShelfToComplete();
    Tech::Flow::Routine PlaySuccessSound(Engine::Ref<Physicals::CanvasSortElement> element);
    void OnDragStart(Physicals::CanvasSortElement& element);
    void OnDragEnd(Engine::Weak<Physicals::CanvasSortElement> dragged);
    /// The shelf the element was dropped on: the first whose collider holds its centre, else the
    /// last it overlaps; -1 for none.
    int32_t DropShelf(const Physicals::CanvasSortElement& element) const;

    Engine::EnumKey _appearSfxKey, _snapBackSfxKey, _correctSfxKey, _activityOverSfxKey;
    Engine::Ref<Physicals::CanvasSortElement> _elementMaster;
    std::vector<Engine::Ref<Physicals::CanvasSortElement>> _elements;
    std::vector<std::vector<Engine::Ref<Physicals::CanvasSortElement>>> _groupedElements;
    Engine::Weak<Physicals::CanvasSortElement> _current;
    Engine::Ref<Activities::Common::TimedPhysicalGeneric> _starburstMaster;
    Engine::Ref<Common::UIs::TopUI> _topUI;
    Engine::Ref<Physicals::SortingArea> _sortingArea;
};

} // namespace Client::Activities::DigitalActivities::SortItOut
