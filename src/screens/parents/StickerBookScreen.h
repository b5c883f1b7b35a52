#pragma once

#include "framework/flow/Flow.h"
#include "framework/scene/CanvasLayoutWrapper.h"
#include "framework/scene/Screen.h"

namespace Client::Layouts::Screens::StickerBook {
namespace StickerBook {
class StickerBookLayout;
}
namespace Sticker {
class StickerLayout;
}
} // namespace Client::Layouts::Screens::StickerBook

namespace Client::Activities::Common {
class PageCurl;
}

namespace Client::Screens::Parents {

/// The child's sticker book: pages of the stickers earned so far, a padlock for each place
/// still to fill, and the tray of every earned sticker below. A page turns over with the page
/// curl, one turn at a time.
class StickerBookScreen : public Tech::Vexel::ScreenKind<StickerBookScreen, Tech::Vexel::Screen> {
public:
    static constexpr int StickersPerPage = 6;
    /// The book's width from the outer edge of one arrow to the other's, with a margin.
    static constexpr float BookWidth = 1150;

    class Book : public Tech::Vexel::CanvasLayoutWrapper<
                     Book, Client::Layouts::Screens::StickerBook::StickerBook::StickerBookLayout> {
    public:
        explicit Book(Tech::Vexel::Scope& scope);
        Book(const Book& other);
        ~Book() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
    };

    class Sticker : public Tech::Vexel::CanvasLayoutWrapper<
                        Sticker, Client::Layouts::Screens::StickerBook::Sticker::StickerLayout> {
    public:
        explicit Sticker(Tech::Vexel::Scope& scope);
        Sticker(const Sticker& other);
        ~Sticker() override;
        std::optional<Tech::Vexel::Assets::AssetKey> MouldKey() const override;
        /// Shows the sticker of a word: its picture, or a star for a word without one.
        void Show(const std::string& word);
    };

    StickerBookScreen();
    ~StickerBookScreen() override;

    int Page() const noexcept { return _page; }
    int PageCount() const;
    const std::vector<std::string>& Earned() const noexcept { return _earned; }
    /// Turns `by` pages, clamped to the book; nothing while a turn is under way.
    void TurnPage(int by);
    bool IsTurning() const;

    /// The curl's page sits this far lower and this much taller than a storybook's, for the
    /// book's frame round its page.
    static constexpr float CurlBottomOffset = 0.5f;
    static constexpr float CurlYScaleOffset = 0.1f;

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    Tech::Flow::Routine LoadAllContent() override;
    void PostLoad() override;

private:
    void ShowPage();
    Tech::Flow::Routine Turn(int to);
    /// Hides or shows again the buttons that stand over the page's edge while it is captured.
    void SetButtonsShown(bool shown);

    Engine::Ref<Book> _book;
    Engine::Ref<Sticker> _stickerMaster;
    std::vector<Engine::Ref<Sticker>> _shown;
    std::vector<Engine::Ref<Sticker>> _onPage;
    std::vector<std::string> _earned;
    int _page = 0;
    Engine::Ref<Activities::Common::PageCurl> _pageCurl;
    Engine::Ref<Tech::Flow::Coroutine> _turning;
};

} // namespace Client::Screens::Parents
