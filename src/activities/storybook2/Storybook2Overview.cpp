/*
 * Builds a grid with one thumbnail per spread and moves an outline and the scroll position to the
 * spread on display. The constructor makes a master thumbnail and the outline, Initialize stores
 * the spreads, and PostInstantiate binds the layout and clones the master for each spread, so the
 * spreads have to be there by then. Enable selects, announces and shows; a tap on a thumbnail
 * starts a turn in the activity and goes through Disable. The activity is held weakly, and the
 * opened and closed events are shared by all overviews.
 */
#include "activities/storybook2/Storybook2Overview.h"

#include "activities/storybook2/Storybook2Activity.h"

#include "app/widgets/TeacherDashboardButton.h"
#include "app/widgets/TeacherDashboardText.h"
#include "assets/AssetKeys.h"
#include "framework/engine/ScrollRectImproved.h"

#include "engine/constraints/ParentConstraint.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"

#include <cstdio>

namespace Client::Activities::Storybook2 {

using Keys = Client::Assets::Activities::Storybook2::Physicals;

// The thumbnail.

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2SpreadThumb::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::SpreadThumb);
}

void Storybook2SpreadThumb::PostInstantiate() { _layout.emplace(SceneNode()); }

void Storybook2SpreadThumb::SetImage(const Engine::Ref<Engine::Sprite>& spread) {
    if (auto* image = _layout->SpreadPreviewImage.Get()) {
        image->SetSprite(spread);
        // A spread without a picture hides the image, so no blank box stands in the thumbnail.
        image->SetEnabled(spread != nullptr);
    }
    // SetImage and SetImages each switch off the other's pictures, so a whole spread and two
    // single pages do not show on top of each other.
    for (auto* page : {_layout->LeftPreviewImage.Get(), _layout->RightPreviewImage.Get()})
        if (page)
            page->SetEnabled(false);
}

void Storybook2SpreadThumb::SetImages(const Engine::Ref<Engine::Sprite>& left,
                                      const Engine::Ref<Engine::Sprite>& right) {
    for (auto [image, sprite] : {std::pair{_layout->LeftPreviewImage.Get(), left},
                                 std::pair{_layout->RightPreviewImage.Get(), right}})
        if (image) {
            // Each side is judged alone: a spread with a left page and no right page shows the
            // left picture and hides the right one.
            image->SetSprite(sprite);
            image->SetEnabled(sprite != nullptr);
        }
    if (auto* image = _layout->SpreadPreviewImage.Get())
        image->SetEnabled(false);
}

void Storybook2SpreadThumb::SetPageNumber(const std::string& text) {
    if (auto* number = _layout->PageNumberText.Get())
        number->SetText(text);
}

void Storybook2SpreadThumb::SetButtonOnClick(std::function<void()> action) {
    if (auto* button = _layout->SpreadThumbButton.Get())
        button->OnClick.Add(this, std::move(action));
}

bool Storybook2SpreadThumb::IsInteractible() const {
    auto* button = _layout->SpreadThumbButton.Get();
    return button && button->Interactable();
}

// The selection outline.

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2OverviewSelectionHighlight::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::StorybookOverviewSelectionOutline);
}

void Storybook2OverviewSelectionHighlight::PostInstantiate() {
    _layout.emplace(SceneNode());
    // The outline stays hidden until HighlightTransform gives it a thumbnail to follow.
    if (auto* image = _layout->Image.Get())
        image->SetEnabled(false);
}

void Storybook2OverviewSelectionHighlight::HighlightTransform(Engine::Transform& thumb) {
    if (auto* constraint = _layout->ParentConstraint.Get()) {
        Engine::ConstraintSource source;
        source.SourceTransform = Engine::Weak<Engine::SceneObject>(&thumb.Owner());
        source.Weight = 1;
        // The constraint is kept at one source: the first selection adds it and later ones replace
        // it. A second source would pull the outline to a place between two thumbnails.
        if (constraint->SourceCount() == 0)
            constraint->AddSource(source);
        else
            constraint->SetSource(0, source);
    }
    if (auto* image = _layout->Image.Get())
        image->SetEnabled(true);
}

bool Storybook2OverviewSelectionHighlight::IsShown() const {
    // Can be asked before instantiation, when there is no layout yet. An enabled image under an
    // inactive overview counts as not shown.
    auto* image = _layout ? _layout->Image.Get() : nullptr;
    return image && image->Enabled() && image->Owner().ActiveInHierarchy();
}

// The overview.

Engine::Event<> Storybook2Overview::OverviewOpened;
Engine::Event<> Storybook2Overview::OverviewClosed;

Storybook2Overview::Storybook2Overview(Tech::Vexel::Scope& scope, Storybook2Activity& activity)
    : CloneableWrapper(scope), _activity(&activity) {
    _thumbMaster = Engine::New<Storybook2SpreadThumb>(scope);
    _selectionHighlight = Engine::New<Storybook2OverviewSelectionHighlight>(scope);
    // The events are static, so the handler captures nothing, and it drops the subscribers of
    // other overviews too.
    Deleted.Add([](Tech::Flow::Transient&) {
        OverviewOpened.Clear();
        OverviewClosed.Clear();
    });
}

std::optional<Tech::Vexel::Assets::AssetKey> Storybook2Overview::MouldKey() const {
    return Tech::Vexel::Assets::AssetKey(Keys::StorybookPageOverview);
}

void Storybook2Overview::Initialize(std::vector<Storybook2Data> spreads) { _spreads = std::move(spreads); }

void Storybook2Overview::PostInstantiate() {
    // Hidden before anything is built, so the overview stays out of sight until Enable.
    SceneNode().SetActive(false);
    _layout.emplace(SceneNode());
    if (auto* close = _layout->CloseButton.Get())
        close->OnClick.Add(this, [this] { Disable(); });
    if (_selectionHighlight && _selectionHighlight->IsLoaded()) {
        _selectionHighlight->Instantiate();
        if (auto* grid = _layout->ScrollViewGrid.Get()) {
            _selectionHighlight->SetParent(*grid, true);
            _selectionHighlight->SceneNode().SetAsFirstSibling();
            // Set after the parenting, so whatever scale the move to the new parent left is
            // replaced by one.
            _selectionHighlight->SceneNode().GetTransform().SetLocalScale({1, 1, 1});
        }
        _selectionHighlight->DependsOn(this);
    }
    InstantiateThumbs();
}

std::string Storybook2Overview::PageNumberText(int32_t index) {
    char text[16];
    // Sixteen characters hold the longest 32-bit number with its sign and the closing zero. Index
    // 0 gives "01" and index 99 gives "100", since the width of two is a minimum.
    std::snprintf(text, sizeof text, "%02d", index + 1);
    return text;
}

void Storybook2Overview::InstantiateThumbs() {
    auto* content = _layout->ContentParent.Get();
    if (!content || !_thumbMaster || !_thumbMaster->IsLoaded())
        return;
    for (int32_t i = 0; i < static_cast<int32_t>(_spreads.size()); ++i) {
        const auto& spread = _spreads[static_cast<size_t>(i)];
        auto thumb = _thumbMaster->CloneInstantiate<Storybook2SpreadThumb>();
        if (!thumb)
            continue;
        if (spread.UseSpread())
            thumb->SetImage(spread.SpreadSprite);
        else
            thumb->SetImages(spread.LeftPageSprite, spread.RightPageSprite);
        thumb->SetPageNumber(PageNumberText(i));
        // The index is captured by value, so each thumbnail keeps its own spread. The turn starts
        // before the overview closes, and if the activity is gone the tap just closes it.
        thumb->SetButtonOnClick([this, i] {
            if (auto* activity = _activity.Get())
                activity->StartTurn(i, true);
            Disable();
        });
        thumb->SetParent(*content, true);
        thumb->SceneNode().GetTransform().SetLocalScale({1, 1, 1});
        _thumbs.push_back(thumb);
    }
}

void Storybook2Overview::Enable(int32_t currentSpreadIndex) {
    // A negative index means no spread is on display; the earlier selection and scroll position
    // then stay as they were.
    if (currentSpreadIndex >= 0)
        SetSelected(currentSpreadIndex);
    OverviewOpened.Raise();
    if (HasSceneNode()) {
        SceneNode().SetActive(true);
        SceneNode().SetAsLastSibling();
    }
}

void Storybook2Overview::Disable() {
    // Raised before the node is hidden, and also when the overview is already closed or was never
    // instantiated.
    OverviewClosed.Raise();
    if (HasSceneNode())
        SceneNode().SetActive(false);
}

bool Storybook2Overview::IsOpen() const { return HasSceneNode() && SceneNode().ActiveSelf(); }

void Storybook2Overview::SetSelected(int32_t spreadIndex) {
    _currentSpreadIndex = spreadIndex;
    auto* content = _layout ? _layout->ContentParent.Get() : nullptr;
    // The thumbnail is found by its position among the content's children, so they have to stand
    // in spread order. An index outside them leaves the outline where it is.
    if (content && _selectionHighlight && _selectionHighlight->HasSceneNode() && spreadIndex >= 0 &&
        static_cast<size_t>(spreadIndex) < content->ChildCount())
        _selectionHighlight->HighlightTransform(
            content->Child(static_cast<size_t>(spreadIndex)).GetTransform());
    ScrollToIndex(spreadIndex);
}

float Storybook2Overview::ScrollPosition(int32_t index, int32_t perRow, int32_t count) {
    // Whole-number division gives the row. With 10 thumbnails in rows of 4, index 5 is in row 1 of
    // 2 and gives 0.5, and index 9 is in row 2 and gives 0, the bottom. The test also keeps the
    // divisor from being zero.
    if (perRow <= 0 || count / perRow == 0)
        return 1;
    return 1.0f - static_cast<float>(index / perRow) / static_cast<float>(count / perRow);
}

void Storybook2Overview::ScrollToIndex(int32_t index) {
    auto* scroll = _layout ? _layout->ScrollRect.Get() : nullptr;
    auto* grid = _layout ? _layout->ContentParentGridLayout.Get() : nullptr;
    auto* content = _layout ? _layout->ContentParent.Get() : nullptr;
    if (!scroll || !grid || !content)
        return;
    // The grid's constraint count serves as the number of thumbnails per row.
    scroll->SetVerticalNormalizedPosition(
        ScrollPosition(index, grid->ConstraintCount, static_cast<int32_t>(content->ChildCount())));
}

} // namespace Client::Activities::Storybook2
