#pragma once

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

namespace Client::Screens::Parents {

/// The child's sticker book: pages of the stickers earned so far, a padlock for each place
/// still to fill, and the tray of every earned sticker below.
class StickerBookScreen : public Tech::Vexel::ScreenKind<StickerBookScreen, Tech::Vexel::Screen> {
public:
    static constexpr int StickersPerPage = 6;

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
    void TurnPage(int by);

protected:
    bool ShouldShowLoadingIcon() const override { return false; }
    void CreatePhysicals() override;
    void PostLoad() override;

private:
    void ShowPage();

    Engine::Ref<Book> _book;
    Engine::Ref<Sticker> _stickerMaster;
    std::vector<Engine::Ref<Sticker>> _shown;
    std::vector<Engine::Ref<Sticker>> _onPage;
    std::vector<std::string> _earned;
    int _page = 0;
};

} // namespace Client::Screens::Parents
