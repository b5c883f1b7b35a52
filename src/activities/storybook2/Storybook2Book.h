#pragma once

#include "curriculum/ICurriculumDocument.h"
#include "curriculum/objects/DataSourceObjects.h"
#include "curriculum/storybook/SpreadBook.h"

#include "framework/flow/Future.h"
#include "framework/scene/Scope.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Sprite;
namespace Sound {
class AudioClip;
}
} // namespace Engine

namespace Client::Activities::Storybook2 {

namespace Book = Orvane::Curriculum::Storybook;

/// A page as it is read: its lines, its clips with the line of each and the pause before each,
/// and the stored page it came from, when there is one. Copies of a page share its lists.
struct PageDataNonVexel {
    std::shared_ptr<const std::vector<std::string>> Text = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<const std::vector<Engine::Ref<Engine::Sound::AudioClip>>> Clips =
        std::make_shared<std::vector<Engine::Ref<Engine::Sound::AudioClip>>>();
    std::shared_ptr<const std::vector<int32_t>> ClipsIndex = std::make_shared<std::vector<int32_t>>();
    std::shared_ptr<const std::vector<int32_t>> AudioClipDelays = std::make_shared<std::vector<int32_t>>();
    /// The stored page; none for a page of a downloaded book.
    std::shared_ptr<const Book::PageData> PageRecord;

    /// The page has lines and a picture of its own, so its text sits at the bottom.
    bool UseBottomText() const { return PageRecord && PageRecord->UseBottomText(); }
};

/// One spread as it is read.
struct Storybook2Data {
    Engine::Ref<Engine::Sprite> SpreadSprite;
    Engine::Ref<Engine::Sprite> LeftPageSprite;
    Engine::Ref<Engine::Sprite> RightPageSprite;
    int32_t SpreadIndex = 0;
    /// The stored spread; none for a spread of a downloaded book.
    std::shared_ptr<const Book::SpreadData> SpreadData;
    PageDataNonVexel LeftPage;
    PageDataNonVexel RightPage;
    /// The spread's number in a downloaded book, from 1; 0 otherwise.
    int32_t PageNumber = 0;

    /// One picture over both pages: no page pictures but a spread picture.
    bool UseSpread() const { return !LeftPageSprite && !RightPageSprite && SpreadSprite; }
    const PageDataNonVexel& Page(int32_t side) const { return side == 0 ? LeftPage : RightPage; }
};

/// Loads a book's pictures and clips by their names below the curriculum's folder; a name that
/// cannot be loaded gives none and is logged.
class BookMedia {
public:
    explicit BookMedia(Tech::Vexel::Scope& scope) : _scope(scope) {}
    Engine::Ref<Engine::Sprite> Picture(const std::optional<std::string>& name) const;
    Engine::Ref<Engine::Sound::AudioClip> Clip(const std::optional<std::string>& name) const;

private:
    Tech::Vexel::Scope& _scope;
};

/// One curriculum storybook, loaded.
class Storybook2Book : public Engine::Object {
public:
    Engine::Ref<Engine::Sprite> Thumbnail;
    std::shared_ptr<const Book::BookData> BookData;
    bool IsMoversBook = false;

    /// The spreads of the book in reading order, their pictures and clips loaded.
    static std::vector<Storybook2Data> CreateSpreads(const Book::BookData& book, const BookMedia& media);
    /// Every storybook of the world's progression, course by course and level by level, from the
    /// first world progression of the collection; a book that several levels list comes as many
    /// times. None without a world progression.
    static std::vector<Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumStorybook2>>
    GetAllBooks(const std::vector<Engine::Ref<Orvane::Curriculum::Data::ICurriculumDocument>>& collection);
    /// The book asset and the thumbnail of a curriculum storybook, side by side. A book whose
    /// asset is missing or cannot be read arrives empty, with a log line.
    static Engine::Ref<Tech::Flow::Future<Engine::Ref<Storybook2Book>>>
    LoadBook(Tech::Vexel::Scope& scope,
             Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumStorybook2> storybook);
};

} // namespace Client::Activities::Storybook2
