#pragma once

#include "activities/storybook2/Storybook2Book.h"
#include "layouts/Storybooks.h"

#include "framework/scene/Physical.h"

#include "engine/core/Event.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
class Transform;
} // namespace Engine

namespace Client::Activities::Storybook2 {

class Storybook2Activity;

/// One spread's thumbnail in the overview: its picture, or its two page pictures, and its
/// number.
class Storybook2SpreadThumb
    : public Tech::Vexel::CloneableWrapper<Storybook2SpreadThumb, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::SpreadThumb::SpreadThumbLayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Layout& Bound() const { return *_layout; }
    void SetImage(const Engine::Ref<Engine::Sprite>& spread);
    void SetImages(const Engine::Ref<Engine::Sprite>& left, const Engine::Ref<Engine::Sprite>& right);
    void SetPageNumber(const std::string& text);
    void SetButtonOnClick(std::function<void()> action);
    bool IsInteractible() const;

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
};

/// The outline that follows the thumbnail of the spread on display.
class Storybook2OverviewSelectionHighlight
    : public Tech::Vexel::CloneableWrapper<Storybook2OverviewSelectionHighlight, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::StorybookOverviewSelectionOutline::
        StorybookOverviewSelectionOutlineLayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;

    /// The outline shows and follows that thumbnail.
    void HighlightTransform(Engine::Transform& thumb);
    bool IsShown() const;

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
};

/// Every spread of the book at once, one thumbnail each, the one on display outlined; a tap on
/// a thumbnail turns the book there and closes the overview.
class Storybook2Overview : public Tech::Vexel::CloneableWrapper<Storybook2Overview, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::StorybookPageOverview::
        StorybookPageOverviewLayout;

    /// Heard by whoever subscribes, for every overview; deleting an overview clears both.
    static Engine::Event<> OverviewOpened;
    static Engine::Event<> OverviewClosed;

    Storybook2Overview(Tech::Vexel::Scope& scope, Storybook2Activity& activity);
    Storybook2Overview(const Storybook2Overview& other) = default;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    /// The spreads to show; called before the overview is instantiated.
    void Initialize(std::vector<Storybook2Data> spreads);
    /// Shows the overview, the spread on display selected when there is one.
    void Enable(int32_t currentSpreadIndex);
    void Disable();
    void SetSelected(int32_t spreadIndex);
    void ScrollToIndex(int32_t index);
    bool IsOpen() const;
    const Layout& Bound() const { return *_layout; }
    int32_t SelectedIndex() const noexcept { return _currentSpreadIndex; }
    const std::vector<Engine::Ref<Storybook2SpreadThumb>>& Thumbs() const { return _thumbs; }
    const Storybook2OverviewSelectionHighlight* SelectionHighlight() const {
        return _selectionHighlight.Get();
    }

    /// The scroll view's vertical position that brings the row of thumbnail `index` into view:
    /// the first row at the top (1), the last row's share of the rows below. Fewer thumbnails
    /// than one full row stay at the top.
    static float ScrollPosition(int32_t index, int32_t perRow, int32_t count);
    /// "01", "02", ... "10", "100": the number of spread `index` as the thumbnail shows it.
    static std::string PageNumberText(int32_t index);

protected:
    void PostInstantiate() override;

private:
    void InstantiateThumbs();

    Engine::Weak<Storybook2Activity> _activity;
    Engine::Ref<Storybook2OverviewSelectionHighlight> _selectionHighlight;
    Engine::Ref<Storybook2SpreadThumb> _thumbMaster;
    std::optional<Layout> _layout;
    std::vector<Storybook2Data> _spreads;
    std::vector<Engine::Ref<Storybook2SpreadThumb>> _thumbs;
    int32_t _currentSpreadIndex = -1;
};

} // namespace Client::Activities::Storybook2
