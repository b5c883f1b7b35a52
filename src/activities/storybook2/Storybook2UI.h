#pragma once

#include "activities/common/BookPageCurl.h"
#include "layouts/Storybooks.h"

#include "curriculum/storybook/SpreadBook.h"
#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include <functional>
#include <optional>

namespace Engine {
class Sprite;
}

namespace Client::Activities::Storybook2 {

/// The spread storybook's screen: the open book (title page, spread and page pictures, the two
/// page texts whose lines are links, a lifted corner on each side that can be turned), the
/// arrows, the way out, the title button, the page counter that opens the overview, the switch
/// to a big book and back, and the autoplay button.
class Storybook2UI : public Tech::Vexel::CloneableWrapper<Storybook2UI, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::Storybook2UI::Storybook2UILayout;
    using PageTurnDirection = Common::UI::BookPageCurl::PageTurnDirection;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Layout& Bound() const { return *_layout; }
    /// The curl that the book's turns are drawn with, fitted over the book's pages.
    void SetPageCurl(Engine::Ref<Common::UI::BookPageCurl> pageCurl) { _pageCurl = std::move(pageCurl); }
    /// "current / total" on the overview button.
    void SetPageOverviewText(int32_t current, int32_t total);
    void SetTitlePage(const Engine::Ref<Engine::Sprite>& picture, const std::string& title);
    /// Shows or hides the title page over the spread; the ground behind the book shows once
    /// the title page is gone.
    void SetTitleEnabled(bool enabled);
    bool TitleEnabled() const;
    /// Takes the book's text settings for both page texts: its style's size, else its own.
    void SetupText(const Orvane::Curriculum::Storybook::BookData& book);
    void ShowArrows(bool left, bool right);
    /// Sets the control's object active; a control that is gone is skipped.
    static void SetShown(Engine::Weak<Engine::UI::Button> button, bool shown);
    /// Sets the control's interactability; a control that is gone is skipped.
    static void SetInteractable(Engine::Weak<Engine::UI::Button> button, bool interactable);
    /// The play and pause icons of the autoplay button.
    void SetPlayPauseIcon(bool playing);

    /// A canvas this wide counts as a wide screen: its aspect ratio rounded to two decimals,
    /// halves to even, is at least 16:9 rounded the same way.
    static bool IsWideScreen(float aspectRatio);
    /// On a wide screen the book is big from the start and the switch is taken away.
    void ForceFullscreenIfWidescreen();
    /// Lets the enter button be pressed, unless the screen is wide.
    void EnableFullscreenButton();
    /// Makes the book big or brings it back among the top row's buttons; the arrows wait until
    /// the curl is fitted to the new size.
    void SetFullscreen(bool isFullscreen, bool doButtons, bool doTweening);
    bool IsFullscreen() const noexcept { return _isFullscreen; }
    void SetFullscreenButtonInteractability(bool interactable);
    void DisableOverviewFeature();
    void DisableFullscreenFeature();
    /// Fits the curl over the book, after the full-screen change when asked to wait for it.
    Tech::Flow::Routine FitPageCurl(bool waitForTransition);

    /// The corner on that side folds away before a turn.
    Tech::Flow::Routine FakeCurlUnfold(PageTurnDirection direction);
    /// The corner on that side lifts again: a page can be turned there.
    Tech::Flow::Routine FakeCurlRefold(PageTurnDirection direction);
    /// Both corners flat, so that a capture of the book shows none.
    void ResetFakeCurlScale();
    /// How far the corner on that side is lifted, 0 to 1.
    float FakeCurlScale(PageTurnDirection direction) const;

protected:
    void PostInstantiate() override;

private:
    Tech::Flow::Routine ScaleCorner(PageTurnDirection direction, float scale);
    Engine::UI::RectTransform* Corner(PageTurnDirection direction) const;

    std::optional<Layout> _layout;
    Engine::Ref<Common::UI::BookPageCurl> _pageCurl;
    bool _isFullscreen = false;
};

/// A speech bubble over the spread: its words, lit while they are said.
class Storybook2SpeechBubble
    : public Tech::Vexel::CloneableWrapper<Storybook2SpeechBubble, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::Storybook2SpeechBubble::
        Storybook2SpeechBubbleLayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Layout& Bound() const { return *_layout; }
    std::string Text() const;
    void SetText(const std::string& text);
    /// Spans the anchor rectangle of its parent, its body sized to the book's width and height.
    void Place(const Orvane::Curriculum::Storybook::SpeechBubbleData& data);

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
};

/// An unseen hot spot over the spread that answers a tap; a sparkle shines over it while it
/// answers.
class Storybook2InvisibleButton
    : public Tech::Vexel::CloneableWrapper<Storybook2InvisibleButton, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::Storybook2InvisibleButton::
        Storybook2InvisibleButtonLayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Layout& Bound() const { return *_layout; }
    /// What a tap does; a hot spot without one ignores taps.
    std::function<void()> OnClickAction;
    /// Covers exactly the anchor rectangle of its parent, after taking the book's size.
    void Place(const Orvane::Curriculum::Storybook::InteractableData& data);
    void SetSparkleShown(bool shown);
    bool SparkleShown() const;

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
};

} // namespace Client::Activities::Storybook2
