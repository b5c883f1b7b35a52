/*
 * Loads spread-based books from JSON, and holds the helpers for file names, page markup and
 * sub-level numbers. BookData::FromJson walks the document top down, with typed readers that
 * return a fallback for an absent or null member and throw for one of the wrong kind. The
 * fallbacks are mostly the defaults of the freshly made structure, so the structures themselves
 * define what an omitted member means. One Names object carries the book's Refused list through
 * the whole walk. ReadPage ends by calling Normalise on the page it has filled.
 */
#include "curriculum/storybook/SpreadBook.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Orvane::Curriculum::Storybook {

namespace {

using Json = nlohmann::json;

// Matches the name exactly, case included. A null member counts as absent, and so does any member
// of a value that is not an object, because find then returns end().
const Json* Member(const Json& object, const char* name) {
    auto found = object.find(name);
    return found == object.end() || found->is_null() ? nullptr : &*found;
}

// Marked noreturn so that ChoiceOf may end with this call and needs no return value after it.
[[noreturn]] void WrongKind(const char* name, const char* kind) {
    throw std::runtime_error(std::string("The book member '") + name + "' must be " + kind);
}

std::string TextOf(const Json& object, const char* name, std::string fallback = {}) {
    const Json* value = Member(object, name);
    if (!value)
        return fallback;
    if (!value->is_string())
        WrongKind(name, "text");
    return value->get<std::string>();
}

// A fraction passes the check too; with a whole-number T it loses its decimals, so 2.7 reads as 2.
template <class T>
T NumberOf(const Json& object, const char* name, T fallback) {
    const Json* value = Member(object, name);
    if (!value)
        return fallback;
    if (!value->is_number())
        WrongKind(name, "a number");
    return value->get<T>();
}

const Json& ListOf(const Json& object, const char* name) {
    // Static because the function returns a reference: an absent list must still refer to
    // something that outlives the call, and callers can loop over it without a check.
    static const Json empty = Json::array();
    const Json* value = Member(object, name);
    if (!value)
        return empty;
    if (!value->is_array())
        WrongKind(name, "a list");
    return *value;
}

/// Reads one file name; an unsafe one is refused and reads as none.
class Names {
public:
    explicit Names(std::vector<std::string>& refused) : _refused(refused) {}
    // Tells three outcomes apart: an absent, null or empty name reads as none without a trace, a
    // name that fails IsSafeRelativeName reads as none and is recorded, and a value that is not
    // text throws.
    std::optional<std::string> Read(const Json* value, const char* name) {
        if (!value || value->is_null())
            return std::nullopt;
        if (!value->is_string())
            WrongKind(name, "a file name");
        auto text = value->get<std::string>();
        if (text.empty())
            return std::nullopt;
        if (!IsSafeRelativeName(text)) {
            _refused.push_back(text);
            return std::nullopt;
        }
        return text;
    }
    std::optional<std::string> Read(const Json& object, const char* name) {
        return Read(Member(object, name), name);
    }

private:
    // Refers to the list inside the book being built, so a Names object must not be used after
    // that book is gone.
    std::vector<std::string>& _refused;
};

// An empty list counts as absent and keeps the fallback; otherwise there must be exactly two
// numbers, so [0.5, 1] is read and [0.5] throws.
std::array<float, 2> PairOf(const Json& object, const char* name, std::array<float, 2> fallback) {
    const Json& list = ListOf(object, name);
    if (list.empty())
        return fallback;
    if (list.size() != 2 || !list[0].is_number() || !list[1].is_number())
        WrongKind(name, "two numbers");
    return {list[0].get<float>(), list[1].get<float>()};
}

// Follows the same rule with four numbers, passed to BookRect in the order they are written.
BookRect RectOf(const Json& object, BookRect fallback) {
    const Json& list = ListOf(object, "Rect");
    if (list.empty())
        return fallback;
    if (list.size() != 4 ||
        !std::all_of(list.begin(), list.end(), [](const Json& v) { return v.is_number(); }))
        WrongKind("Rect", "four numbers");
    return {list[0].get<float>(), list[1].get<float>(), list[2].get<float>(), list[3].get<float>()};
}

/// One of `names`, written as it stands; absent keeps the fallback.
template <class E, size_t N>
E ChoiceOf(const Json& object, const char* name, const std::array<std::string_view, N>& names, E fallback) {
    const Json* value = Member(object, name);
    if (!value)
        return fallback;
    // The position in the array becomes the enum value, so the names must stand in the order of
    // the enumerators: "Right" is at position 2 and gives the enumerator with value 2. A value
    // that is not text, or a name not listed, falls through to the error.
    if (value->is_string())
        for (size_t i = 0; i < N; ++i)
            if (value->get<std::string>() == names[i])
                return static_cast<E>(i);
    WrongKind(name, "one of its named choices");
}

// A missing page gives an empty PageData, not an error, so a spread always has both of its pages.
PageData ReadPage(const Json* value, Names& names) {
    PageData page;
    if (!value)
        return page;
    if (!value->is_object())
        WrongKind("LeftPage/RightPage", "an object");
    for (const auto& line : ListOf(*value, "Text")) {
        if (!line.is_string())
            WrongKind("Text", "a list of texts");
        page.Text.push_back(line.get<std::string>());
    }
    // Unlike the clips of a speech bubble, an unusable clip keeps its place as an empty entry.
    // ClipsIndex and AudioClipDelays are matched to clips by position, and dropping an entry would
    // shift all that follow.
    for (const auto& clip : ListOf(*value, "Clips"))
        page.Clips.push_back(names.Read(&clip, "Clips"));
    for (const auto& index : ListOf(*value, "ClipsIndex")) {
        if (!index.is_number_integer())
            WrongKind("ClipsIndex", "a list of whole numbers");
        page.ClipsIndex.push_back(index.get<int32_t>());
    }
    for (const auto& delay : ListOf(*value, "AudioClipDelays")) {
        if (!delay.is_number_integer())
            WrongKind("AudioClipDelays", "a list of whole numbers");
        page.AudioClipDelays.push_back(delay.get<int32_t>());
    }
    page.PageSprite = names.Read(*value, "PageSprite");
    // Comes last because it needs the lists filled: the corrections further down measure the
    // indices and delays against Clips and Text.
    page.Normalise();
    return page;
}

} // namespace

// Accepts a name only if it can stay below the folder or address it is joined to. Empty names, a
// leading slash and any backslash fail at once; then come escapes, schemes and parent steps.
// "pages/one.png" passes, "a/../b" does not.
bool IsSafeRelativeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
        return false;
    // A dot, slash or backslash written as an escape turns back into one when the name is
    // joined to an address and read by a server: "%2e%2e/" climbs out as "../" does.
    for (size_t at = name.find('%'); at != std::string_view::npos; at = name.find('%', at + 1)) {
        // An escape needs two characters after the percent sign, so one cut short at the end of
        // the name is passed over.
        if (at + 2 >= name.size())
            continue;
        const std::string_view code = name.substr(at + 1, 2);
        auto is = [&](const char* escape) {
            // Only the name's side is lowered, so the escapes given to this helper must be written
            // in lower case; "%2E" and "%2e" then match alike.
            return std::tolower(static_cast<unsigned char>(code[0])) == escape[0] &&
                   std::tolower(static_cast<unsigned char>(code[1])) == escape[1];
        };
        if (is("2e") || is("2f") || is("5c"))
            return false;
    }
    // A scheme or a drive: letters, digits, '+', '-' or '.' before the first ':'.
    if (auto colon = name.find(':'); colon != std::string_view::npos) {
        auto slash = name.find('/');
        // A colon counts only when no slash comes before it: "c:one.png" is refused here, while
        // "pages/a:b.png" is not.
        if (slash == std::string_view::npos || colon < slash)
            return false;
    }
    size_t start = 0;
    // Checks each part between slashes as a whole, so "a..b" and "..." are allowed and just ".."
    // is refused. After the last part start becomes size + 1, which ends the loop.
    while (start <= name.size()) {
        auto end = name.find('/', start);
        if (end == std::string_view::npos)
            end = name.size();
        if (name.substr(start, end - start) == "..")
            return false;
        start = end + 1;
    }
    return true;
}

// Drops everything from a '<' to the next '>', so "a <b>c</b><br>" becomes "a c<br>". A '<' with
// no '>' after it is ordinary text and stays, as in "2 < 3". The kept line break must be written
// exactly so; "<BR>" and "<br/>" are dropped.
std::string StripTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            auto close = text.find('>', i);
            if (close != std::string_view::npos) {
                // A line break carries no link or colour: it stays, so a line ending in one
                // still closes its paragraph.
                if (text.substr(i, close + 1 - i) == "<br>")
                    out += "<br>";
                // Stops on the closing bracket itself; the loop's own increment then steps past
                // it.
                i = close;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

// Makes ClipsIndex as long as Clips and each entry a valid line of Text. With three lines, four
// clips and the indices 5 and -1, padding gives 5, -1, 0, 0 and clamping then gives 2, 0, 0, 0.
void PageData::EnsureClipsIndexCorrectLengthAndValidValues() {
    while (ClipsIndex.size() < Clips.size())
        ClipsIndex.push_back(0);
    ClipsIndex.resize(Clips.size());
    const int32_t last = static_cast<int32_t>(Text.size()) - 1;
    for (auto& index : ClipsIndex) {
        // Without any lines last is -1, and clamp requires its lower bound not to exceed its upper
        // one, so this case is handled apart: indices from 0 up become -1 and negative ones stay.
        if (Text.empty()) {
            if (index >= 0)
                index = -1;
            continue;
        }
        index = std::clamp(index, 0, last);
    }
}

// Gives every clip one delay, keeping those already there and cutting any surplus. A missing first
// delay becomes 0 and later ones 200: three clips with the single delay 50 get 50, 200, 200, and
// with none they get 0, 200, 200.
void PageData::EnsureOffsetCountMatchesClipCount() {
    if (AudioClipDelays.size() == Clips.size())
        return;
    std::vector<int32_t> delays;
    for (size_t i = 0; i < Clips.size(); ++i)
        delays.push_back(i < AudioClipDelays.size() ? AudioClipDelays[i] : (i == 0 ? 0 : 200));
    AudioClipDelays = std::move(delays);
}

// Throws std::runtime_error for text that is not JSON, for a top level that is not an object and
// for members of the wrong kind. A name that is refused does not stop the reading; it is collected
// in the book.
BookData BookData::FromJson(std::string_view json) {
    Json document;
    try {
        document = Json::parse(json);
    } catch (const Json::parse_error& error) {
        throw std::runtime_error(std::string("The book is not JSON: ") + error.what());
    }
    if (!document.is_object())
        throw std::runtime_error("The book must be an object");
    BookData book;
    // Bound to this book's list, so names refused on any page, bubble or interactable end up
    // together.
    Names names(book.Refused);
    book.Title = TextOf(document, "Title");
    book.TitleAudio = names.Read(document, "TitleAudio");
    book.TitleImageAssetReference = names.Read(document, "TitleImageAssetReference");
    // Passing the field as its own fallback keeps the default set by BookData when the member is
    // absent.
    book.TargetFontSize = NumberOf<int32_t>(document, "TargetFontSize", book.TargetFontSize);
    book.ParagraphSpacing = NumberOf<float>(document, "ParagraphSpacing", book.ParagraphSpacing);
    if (const Json* alignment = Member(document, "TextAlignment")) {
        if (!alignment->is_object())
            WrongKind("TextAlignment", "an object");
        book.TextAlignment.Horizontal =
            ChoiceOf(*alignment, "Horizontal", std::array<std::string_view, 3>{"Left", "Centre", "Right"},
                     book.TextAlignment.Horizontal);
        book.TextAlignment.Vertical =
            ChoiceOf(*alignment, "Vertical", std::array<std::string_view, 3>{"Top", "Middle", "Bottom"},
                     book.TextAlignment.Vertical);
    }
    book.FontIdentifier = TextOf(document, "FontIdentifier");
    if (const Json* margins = Member(document, "Margins")) {
        if (!margins->is_object())
            WrongKind("Margins", "an object");
        book.Margins.Left = NumberOf<float>(*margins, "Left", book.Margins.Left);
        book.Margins.Top = NumberOf<float>(*margins, "Top", book.Margins.Top);
        book.Margins.Right = NumberOf<float>(*margins, "Right", book.Margins.Right);
        book.Margins.Bottom = NumberOf<float>(*margins, "Bottom", book.Margins.Bottom);
    }
    for (const auto& spreadJson : ListOf(document, "SpreadDatas")) {
        if (!spreadJson.is_object())
            WrongKind("SpreadDatas", "a list of objects");
        SpreadData spread;
        spread.LeftPage = ReadPage(Member(spreadJson, "LeftPage"), names);
        // Left is read before right, and both before the sprite, which also fixes the order of the
        // names in Refused.
        spread.RightPage = ReadPage(Member(spreadJson, "RightPage"), names);
        spread.Sprite = names.Read(spreadJson, "Sprite");
        for (const auto& bubbleJson : ListOf(spreadJson, "SpeechBubbles")) {
            Storybook2SpeechBubbleData bubble;
            bubble.Rect = RectOf(bubbleJson, bubble.Rect);
            bubble.AnchorMin = PairOf(bubbleJson, "AnchorMin", bubble.AnchorMin);
            bubble.AnchorMax = PairOf(bubbleJson, "AnchorMax", bubble.AnchorMax);
            bubble.Text = TextOf(bubbleJson, "Text", bubble.Text);
            const int32_t direction = NumberOf<int32_t>(bubbleJson, "Direction", 0);
            // Checked before the cast, because static_cast would accept any number and yield a
            // direction without a name.
            if (direction < 0 || direction > 3)
                throw std::runtime_error("A speech bubble's direction must be 0 to 3");
            bubble.Direction = static_cast<SpeechBubbleDirection>(direction);
            // Bubble clips have no list running beside them here, so an unusable one is simply
            // left out and the rest move up.
            for (const auto& clip : ListOf(bubbleJson, "AudioClips"))
                if (auto name = names.Read(&clip, "AudioClips"))
                    bubble.AudioClips.push_back(*name);
            if (const Json* image = Member(bubbleJson, "HasImage"))
                bubble.HasImage = image->is_boolean() ? image->get<bool>() : true;
            spread.SpeechBubbles.push_back(std::move(bubble));
        }
        for (const auto& spotJson : ListOf(spreadJson, "Interactables")) {
            Storybook2InteractableData spot;
            spot.Name = TextOf(spotJson, "Name", spot.Name);
            spot.Rect = RectOf(spotJson, spot.Rect);
            spot.AnchorMin = PairOf(spotJson, "AnchorMin", spot.AnchorMin);
            spot.AnchorMax = PairOf(spotJson, "AnchorMax", spot.AnchorMax);
            spot.AudioClip = names.Read(spotJson, "AudioClip");
            spot.SpecialFX = names.Read(spotJson, "SpecialFX");
            spread.Interactables.push_back(std::move(spot));
        }
        book.SpreadDatas.push_back(std::move(spread));
    }
    return book;
}

std::string StorybookTextUtility::Highlight(std::string_view text) {
    return std::string(HighlightOpeningTag) + std::string(text) + std::string(HighlightClosingTag);
}

// Undoes Highlight by erasing every opening tag and then every closing tag, wherever they stand.
// The search resumes at the place of the removal, since the following text has moved there.
std::string StorybookTextUtility::RemoveHighlight(std::string_view text) {
    std::string out(text);
    for (auto tag : {HighlightOpeningTag, HighlightClosingTag})
        for (auto at = out.find(tag); at != std::string::npos; at = out.find(tag, at))
            out.erase(at, tag.size());
    return out;
}

// Inserts both texts as they are, without escaping, so a quote in the link name would end the
// attribute early.
std::string StorybookTextUtility::AddLink(std::string_view text, std::string_view linkName) {
    return "<link=\"" + std::string(linkName) + "\">" + std::string(text) + "</link>";
}

// Wraps each line in a link named by its position, LeftLink0, LeftLink1 and so on, so a link can
// be traced back to its line. The lines are joined with nothing between them. An index outside the
// list, such as -1, highlights no line.
std::string StorybookTextUtility::GeneratePageText(const std::vector<std::string>& lines,
                                                   int32_t highlightIndex) {
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) {
        auto line = AddLink(lines[i], "LeftLink" + std::to_string(i));
        // The highlight goes around the whole link, not inside it, so the link name is the same
        // whether or not the line is highlighted.
        out += static_cast<int32_t>(i) == highlightIndex ? Highlight(line) : line;
    }
    return out;
}

// Numbers the sub-levels in a row, six books to a series, after Introductions, which is series 0
// with any book number. Series 2, book 3 gives (2 - 1) * 6 + 3 = 9, and the last, series 9, book
// 6, gives 54. Other values throw std::invalid_argument.
Data::WrenfoldStorybookSubLevel StorybookSubLevelHelper::FromSeriesNumberAndBookNumber(int32_t series,
                                                                                       int32_t book) {
    if (series == 0)
        return Data::WrenfoldStorybookSubLevel::Introductions;
    if (series < 1 || series > 9 || book < 1 || book > 6)
        throw std::invalid_argument("No storybook sub-level is series " + std::to_string(series) + ", book " +
                                    std::to_string(book));
    return static_cast<Data::WrenfoldStorybookSubLevel>((series - 1) * 6 + book);
}

// The inverse of the method above: 9 gives 8 / 6 + 1 = 2 and 8 % 6 + 1 = 3. One is taken off first
// because books count from 1; without that, book 6 would fall into the next series. Values of 0 or
// less give series 0, book 1, and there is no upper check.
std::pair<int32_t, int32_t> StorybookSubLevelHelper::FromSubLevel(Data::WrenfoldStorybookSubLevel subLevel) {
    const auto value = static_cast<int32_t>(subLevel);
    if (value <= 0)
        return {0, 1};
    return {(value - 1) / 6 + 1, (value - 1) % 6 + 1};
}

} // namespace Orvane::Curriculum::Storybook
