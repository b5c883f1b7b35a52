#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace QuickType {

/// One sentence of a page and its narration clips.
struct Sentence {
    std::optional<std::string> Text;
    /// File names of the clips, relative to the book's folder; absent when the sentence has none.
    std::optional<std::vector<std::string>> AudioClips;
};

struct Page {
    std::optional<std::vector<Sentence>> Sentences;
};

struct Spread {
    std::optional<Page> LeftPage;
    std::optional<Page> RightPage;
    std::optional<std::string> Image;
    /// The left page, then the right page, absent ones included.
    std::vector<const std::optional<Page>*> Pages() const { return {&LeftPage, &RightPage}; }
};

/// A storybook loaded at run time from its "BookData.json".
struct Book {
    std::optional<std::vector<Spread>> Spreads;
    std::optional<std::string> TitleImage;
    /// File names that were not safe to join to the book's address or folder ("..", absolute
    /// paths, "\\" or a scheme), each left out of the book.
    std::vector<std::string> Refused;

    /// Member names are matched without regard to case and unknown members are ignored; the
    /// text "null" gives no book. Markup tags are removed from the sentences, so a line brings
    /// no link or colour of its own (a closing "<br>" stays), and unsafe file names are refused.
    /// Throws std::runtime_error, saying what is wrong, for text that is not JSON or whose
    /// members are of the wrong kind.
    static std::optional<Book> FromJson(std::string_view json);
};

} // namespace QuickType
