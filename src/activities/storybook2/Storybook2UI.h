#pragma once

#include "layouts/Storybooks.h"

#include "curriculum/storybook/SpreadBook.h"
#include "framework/scene/Physical.h"

namespace Engine {
class Sprite;
}

namespace Client::Activities::Storybook2 {

/// The spread storybook's screen: the open book (title page, spread and page pictures, the two
/// page texts whose lines are links), the arrows, the way out, the title button, the page
/// counter and the autoplay button.
class Storybook2UI : public Tech::Vexel::CloneableWrapper<Storybook2UI, Tech::Vexel::Physical> {
public:
    using Layout = Client::Layouts::Activities::Storybook2::Physicals::Storybook2UI::Storybook2UILayout;
    using CloneableWrapper::CloneableWrapper;

    std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    bool CanvasObject() const override { return true; }

    const Layout& Bound() const { return *_layout; }
    /// "current / total".
    void SetPageCounter(int32_t current, int32_t total);
    void SetTitlePage(const Engine::Ref<Engine::Sprite>& picture, const std::string& title);
    /// Shows or hides the title page over the spread.
    void SetTitleEnabled(bool enabled);
    bool TitleEnabled() const;
    /// Takes the book's text settings for both page texts: its style's size, else its own.
    void SetupText(const Orvane::Curriculum::Storybook::BookData& book);
    void ShowArrows(bool left, bool right);
    /// Sets the control's object active; a control that is gone is skipped.
    static void SetShown(Engine::Weak<Engine::UI::Button> button, bool shown);
    /// The play and pause icons of the autoplay button.
    void SetAutoplayIcon(bool playing);

protected:
    void PostInstantiate() override;

private:
    std::optional<Layout> _layout;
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

} // namespace Client::Activities::Storybook2
