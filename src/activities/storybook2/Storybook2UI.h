#pragma once

#include "activities/common/PageCurl.h"
#include "layouts/Storybooks.h"

#include "curriculum/storybook/SpreadBook.h"
#include "framework/flow/Routine.h"
#include "framework/scene/Physical.h"

#include "engine/core/Event.h"
#include "engine/ui/CanvasRenderer.h"

#include <glm/vec2.hpp>

#include <functional>
#include <optional>

namespace Engine {
class SceneObject;
class Sprite;
class Texture;
} // namespace Engine
namespace Engine::UI {
class Image;
class RectTransform;
class UIText;
} // namespace Engine::UI

namespace Client::Activities::Storybook2 {

/// The spread storybook's screen: the open book (title page, spread and page pictures, the two
/// page texts whose lines are links, a lifted corner on each side that can be turned), the
/// arrows, the way out, the title button, the page counter that opens the overview, the switch
/// to a big book and back, and the autoplay button. It lays out what the activity decides and
/// hands on its controls' taps.
class Storybook2UI : public Tech::Vexel::CloneableWrapper<Storybook2UI, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::Storybook2UI::Storybook2UILayout;
    using PageTurnDirection = Common::PageTurnDirection;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Layout& Bound() const { return *_layout; }
    /// The curl that the book's turns are drawn with, fitted over the book's pages.
    void SetPageCurl(Engine::Ref<Common::PageCurl> pageCurl) { _pageCurl = std::move(pageCurl); }
    /// The curl fitted to the book's pages and drawn straight over them, where the picture over
    /// the pages lies.
    void DrawPageCurlOverPages();
    /// Whether the overview of the pages covers the book, and with it a turn drawn over them.
    void SetPageCurlCovered(bool covered);

    /// The taps of each control. A control that is gone answers an event that is never raised.
    Engine::Event<>& QuitButtonOnClick();
    Engine::Event<>& TitleAudioOnClick();
    Engine::Event<>& RightButtonOnClick();
    Engine::Event<>& LeftButtonOnClick();
    Engine::Event<>& PageOverviewOnClick();
    Engine::Event<>& EnterFullscreenOnClick();
    Engine::Event<>& ExitFullscreenOnClick();
    Engine::Event<>& AutoPlayOnClick();
    /// A tapped link of a page's text, by its place among the text's links.
    Engine::Event<int>& LeftPageTextClickHandlerOnClick();
    Engine::Event<int>& RightPageTextClickHandlerOnClick();

    Engine::SceneObject* AutoPlayButton() const;
    Engine::UI::UIText* LeftPageText() const;
    Engine::UI::UIText* RightPageText() const;
    Engine::UI::Image* TitlePageImage() const;
    /// The rectangle that holds the book's pages: the curl is fitted and captured over it.
    Engine::UI::RectTransform* FitterRectTransform() const;
    bool IsFullscreen() const noexcept { return _isFullscreen; }

    void SetTitlePage(const Engine::Ref<Engine::Sprite>& picture);
    /// The book's title, written on the title page beside its picture.
    void SetTitleText(const std::string& title);
    void SetLeftButtonEnabled(bool enabled);
    void SetRightButtonEnabled(bool enabled);
    void SetTitleAudioButtonEnabled(bool enabled);
    /// "current / total" on the overview button.
    void SetPageOverviewText(int32_t current, int32_t total);
    /// Shows the picture over both pages and enables it.
    void SetSpreadSprite(const Engine::Ref<Engine::Sprite>& sprite);
    void SetSpreadImageEnabled(bool enabled);
    void SetLeftPageSprite(const Engine::Ref<Engine::Sprite>& sprite);
    void SetRightPageSprite(const Engine::Ref<Engine::Sprite>& sprite);
    void SetLeftImageEnabled(bool enabled);
    void SetRightImageEnabled(bool enabled);
    /// Both page pictures off, for a spread shown by one picture.
    void TurnOffNonSpreadElements();
    /// In the book's place, the notice that the book cannot be had; only the way out stays.
    void ShowUnavailable();
    bool UnavailableShown() const;
    void DisableOverviewFeature();
    void DisableFullscreenFeature();
    void SetFullscreenButtonInteractability(bool interactable);
    /// The play and pause icons of the autoplay button.
    void SetPlayPauseIcon(bool playing);
    /// Both corners flat, so that a capture of the book shows none.
    void ResetFakeCurlScale();
    /// While a page turns the book is shown by the turn's picture alone, which holds both still
    /// pages and the leaf: the book's own graphics are left undrawn under it, so that where its
    /// pages are partly clear (the card's soft edge, its shadow) they are not drawn twice.
    void SetBookUnderTurnShown(bool shown);

    /// The title page over the spread, or the spread with its texts; with a picture over both
    /// pages the bottom band and the text backgrounds show under the lines.
    void SetTitleEnabled(bool value, bool useSpread);
    bool TitleEnabled() const;
    /// The page's lines in the strip at its bottom over their background, or over the whole page.
    void SetLeftBottomTextBackgroundEnabled(bool enabled);
    void SetRightBottomTextBackgroundEnabled(bool enabled);
    /// Takes the book's text settings for both page texts: alignment, paragraph spacing,
    /// margins, and its style or else its own size.
    void SetupText(const Orvane::Curriculum::Storybook::BookData& book);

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
    /// Fits the curl over the book, after the full-screen change when asked to wait for it.
    /// Fits the curl over the pages, as big as the book is now or as `fullScreenOverride` says.
    Tech::Flow::Routine FitPageCurl(bool waitForTransition, std::optional<bool> fullScreenOverride = {});

    /// The corner on that side folds away before a turn.
    Tech::Flow::Routine FakeCurlUnfold(PageTurnDirection direction);
    /// The corner on that side lifts again: a page can be turned there.
    Tech::Flow::Routine FakeCurlRefold(PageTurnDirection direction);
    /// How far the corner on that side is lifted, 0 to 1.
    float FakeCurlScale(PageTurnDirection direction) const;

    /// Sets the control's object active; a control that is gone is skipped.
    static void SetShown(Engine::Weak<Engine::UI::Button> button, bool shown);
    /// Sets the control's interactability; a control that is gone is skipped.
    static void SetInteractable(Engine::Weak<Engine::UI::Button> button, bool interactable);

protected:
    void PostInstantiate() override;

private:
    Engine::Event<>& ClickOf(Engine::Weak<Engine::UI::Button> button);
    Tech::Flow::Routine ScaleCorner(PageTurnDirection direction, float scale);
    Engine::UI::RectTransform* Corner(PageTurnDirection direction) const;
    void SetFitterPivotY(float y);

    std::optional<Layout> _layout;
    Engine::Ref<Common::PageCurl> _pageCurl;
    Engine::Event<> _goneControl;
    Engine::Event<int> _goneText;
    glm::vec2 _originalBottomSizeDelta{0, 0};
    float _pageCurlDefaultScale = 1;
    /// The book's graphics left undrawn under the turn's picture while `culling` holds them. A copy of
    /// the screen (made of a master, which no turn covers) starts with its book drawn whole.
    struct UnderTurn {
        std::optional<Engine::UI::OnlyOneDrawn> culling;
        UnderTurn() = default;
        UnderTurn(const UnderTurn&) {}
        UnderTurn& operator=(const UnderTurn&) {
            culling.reset();
            return *this;
        }
    } _underTurn;
    bool _isFullscreen = false;
};

/// A speech bubble over the spread: its words, lit while they are said; its body points at
/// whoever speaks.
class Storybook2SpeechBubble
    : public Tech::Vexel::CloneableWrapper<Storybook2SpeechBubble, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::Storybook2SpeechBubble::
        Storybook2SpeechBubbleLayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Layout& Bound() const { return *_layout; }
    /// What a tap does; a bubble without one ignores taps.
    std::function<void()> BubbleClicked;
    std::string Text() const;
    void SetText(const std::string& text);
    Engine::UI::RectTransform* Rect() const;
    /// Mirrors the body so that its tail points that way; the words stay upright, on the body.
    void SetDirection(Orvane::Curriculum::Storybook::SpeechBubbleDirection direction);
    /// The body's size, whatever its anchors span.
    void SetRectTransformWidthHeight(float width, float height);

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
    Engine::UI::RectTransform* Rect() const;
    /// Its size, whatever its anchors span; the anchors decide its extent afterwards.
    void SetRectTransformWidthHeight(float width, float height);
    void SetSparkleShown(bool shown);
    bool SparkleShown() const;

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
};

/// Spans exactly the anchor rectangle of its parent: anchored position and both offsets nought.
void StretchOverAnchors(Engine::UI::RectTransform& rect, const std::array<float, 2>& anchorMin,
                        const std::array<float, 2>& anchorMax);

} // namespace Client::Activities::Storybook2
