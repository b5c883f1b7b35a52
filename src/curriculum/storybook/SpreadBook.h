#pragma once

#include "curriculum/CurriculumEnums.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Orvane::Curriculum::Storybook {

/// Whether a file name read from a book may be joined to the book's folder or address: a
/// relative name without "..", without "\", without a scheme ("http:", "file:", "C:") and
/// without a dot, slash or backslash written as an escape ("%2e").
bool IsSafeRelativeName(std::string_view name);

/// The text with every markup tag ("<...>") but the line break "<br>" removed, for text from
/// outside that must not bring links or colours of its own.
std::string StripTags(std::string_view text);

/// The page text's margins, each 10 unless the book says otherwise.
struct Margins {
    float Left = 10;
    float Top = 10;
    float Right = 10;
    float Bottom = 10;
    /// Left, top, right, bottom.
    std::array<float, 4> AsVector4() const { return {Left, Top, Right, Bottom}; }
};

/// Where a page's text sits in its rectangle, across and down; centred both ways unless the
/// book says otherwise.
struct PageTextAlignment {
    enum class Across : int32_t { Left = 0, Centre = 1, Right = 2 };
    enum class Down : int32_t { Top = 0, Middle = 1, Bottom = 2 };
    Across Horizontal = Across::Centre;
    Down Vertical = Down::Middle;
};

enum class SpeechBubbleDirection : int32_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };

/// A rectangle of the book's editor: position, width and height.
struct BookRect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;
};

/// One speech bubble over a spread: it spans its anchor rectangle of the book area and says
/// its clips in order when tapped; a bubble without clips does not react to taps.
struct Storybook2SpeechBubbleData {
    BookRect Rect{0, 0, 200, 150};
    std::array<float, 2> AnchorMin{0.5f, 0.5f};
    std::array<float, 2> AnchorMax{0.5f, 0.5f};
    std::string Text = "Some Dialogue Here";
    SpeechBubbleDirection Direction = SpeechBubbleDirection::UpperLeft;
    std::vector<std::string> AudioClips;
    bool HasImage = true;
};

/// One hot spot of a spread: it covers its anchor rectangle and plays its clip when tapped.
struct Storybook2InteractableData {
    std::string Name = "New Storybook Interactable";
    BookRect Rect{0, 0, 75, 75};
    std::array<float, 2> AnchorMin{0.5f, 0.5f};
    std::array<float, 2> AnchorMax{0.5f, 0.5f};
    std::optional<std::string> AudioClip;
    std::optional<std::string> SpecialFX;
};

/// One page: its lines, the narration clips with the line each belongs to and the pause in
/// milliseconds before each, and a picture of the page alone.
struct PageData {
    std::vector<std::string> Text;
    /// An entry may be absent: that clip is skipped.
    std::vector<std::optional<std::string>> Clips;
    std::vector<int32_t> ClipsIndex;
    std::optional<std::string> PageSprite;
    std::vector<int32_t> AudioClipDelays;

    /// One line index per clip (0 for a missing one), each within the page's lines; on a page
    /// without lines every index that is not below 0 becomes -1.
    void EnsureClipsIndexCorrectLengthAndValidValues();
    /// One delay per clip: the old one where there was one, else 0 ms for the first clip and
    /// 200 ms for every later one. Nothing changes when the counts already match.
    void EnsureOffsetCountMatchesClipCount();
    /// Both steps, in that order, as a page is saved.
    void Normalise() {
        EnsureClipsIndexCorrectLengthAndValidValues();
        EnsureOffsetCountMatchesClipCount();
    }
    /// A page with lines and its own picture shows its text at the bottom.
    bool UseBottomText() const { return !Text.empty() && PageSprite.has_value(); }
};

struct SpreadData {
    PageData LeftPage;
    PageData RightPage;
    /// One picture over both pages; may be absent.
    std::optional<std::string> Sprite;
    std::vector<Storybook2SpeechBubbleData> SpeechBubbles;
    std::vector<Storybook2InteractableData> Interactables;
};

/// One spread storybook as stored: its title page, its spreads in reading order and how its
/// page texts are set. Names of pictures and clips are relative to the curriculum's folder.
struct BookData {
    std::string Title;
    std::optional<std::string> TitleAudio;
    std::vector<SpreadData> SpreadDatas;
    int32_t TargetFontSize = 30;
    PageTextAlignment TextAlignment;
    float ParagraphSpacing = 0;
    std::optional<std::string> TitleImageAssetReference;
    Storybook::Margins Margins;
    /// The text style of the book's pages; empty for none.
    std::string FontIdentifier;
    /// The names the reader refused as unsafe, each left out of the book.
    std::vector<std::string> Refused;

    /// Reads a stored book. Unknown members are ignored and missing ones keep their defaults;
    /// every page is normalised as it would have been when saved. File names that are not
    /// safe relative names are left out and listed in `Refused`. Throws std::runtime_error for
    /// text that is not JSON or members of the wrong kind.
    static BookData FromJson(std::string_view json);
};

/// The rich-text markup that makes each line of a page tappable and lights the one read.
struct StorybookTextUtility {
    static constexpr std::string_view HighlightColor = "green";
    static constexpr std::string_view HighlightOpeningTag = "<color=green>";
    static constexpr std::string_view HighlightClosingTag = "</color>";

    static std::string Highlight(std::string_view text);
    /// Removes every highlight opening and every colour closing.
    static std::string RemoveHighlight(std::string_view text);
    static std::string AddLink(std::string_view text, std::string_view linkName);
    /// Each line as a link "LeftLink<i>", the one at `highlightIndex` lit (-1 lights none), with
    /// nothing between them: a tap on the i-th link is a tap on line i.
    static std::string GeneratePageText(const std::vector<std::string>& lines, int32_t highlightIndex);
};

/// Storybook sub-levels as series and book numbers: Introductions is series 0, A1 to I6 are
/// series 1 to 9 with books 1 to 6.
struct StorybookSubLevelHelper {
    /// Throws std::invalid_argument for numbers that name no sub-level.
    static Data::WrenfoldStorybookSubLevel FromSeriesNumberAndBookNumber(int32_t series, int32_t book);
    static std::pair<int32_t, int32_t> FromSubLevel(Data::WrenfoldStorybookSubLevel subLevel);
};

} // namespace Orvane::Curriculum::Storybook
