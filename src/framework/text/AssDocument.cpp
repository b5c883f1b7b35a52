/*
 * Turns the lines of a subtitle script into events with karaoke syllables, and keeps text copies
 * of such scripts beside them. Both parse entry points only cut their input into lines; the
 * constructor then walks those lines once, first looking for the events section, then reading
 * format and dialogue lines in order. A format line has to come before the dialogue lines it
 * describes, because values are looked up by the column positions it gave. Malformed values throw
 * out of the constructor, so a caller gets either a whole document or none.
 */
#include "framework/text/AssDocument.h"

#include "framework/general/NumberText.h"

#include "engine/core/Errors.h"
#include "engine/core/Format.h"
#include "engine/core/TrimBlanks.h"

#include <filesystem>
#include <fstream>
#include <map>

namespace Tech::ASS {

namespace {
using General::NumberText;

// Empty pieces are kept, so "a,,b" gives three pieces and an empty text gives one empty piece;
// callers can rely on at least one. The pieces are views into the text, which must outlive them.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        auto at = text.find(separator, start);
        parts.push_back(
            text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        start = at + 1;
    }
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

/// Reads the columns a dialogue line needs through the positions of the last format line.
class Columns {
public:
    // Earlier positions are dropped, so a later format line governs the dialogue lines after it.
    // Names are trimmed because "Layer, Start" leaves a blank before the second one. If a name
    // occurs twice, emplace keeps its first position.
    void Read(std::string_view names) {
        _positions.clear();
        auto parts = SplitAt(names, ',');
        for (size_t i = 0; i < parts.size(); ++i)
            _positions.emplace(std::string(Engine::TrimBlanks(parts[i])), i);
    }
    std::string_view Value(const std::vector<std::string_view>& values, std::string_view column) const {
        auto found = _positions.find(std::string(column));
        if (found == _positions.end())
            throw Engine::InvalidArgumentError("The given key '" + std::string(column) +
                                               "' was not present in the dictionary.");
        // The format line may name more columns than this dialogue line has values, and the count
        // check in the constructor knows nothing of those positions.
        if (found->second >= values.size())
            throw Engine::InvalidArgumentError("Index was out of range: column " + std::string(column));
        return values[found->second];
    }

private:
    std::map<std::string, size_t, std::less<>> _positions;
};
} // namespace

AssDocument::AssDocument(const std::vector<std::string>& contentLines) {
    bool inEvents = false;
    Columns columns;
    for (const auto& line : contentLines) {
        // Everything up to and including the section's heading is skipped, so format lines of
        // earlier sections never reach the columns.
        if (!inEvents) {
            inEvents = StartsWith(line, SectionEvents);
            continue;
        }
        // The first empty line ends the section, and whatever follows it is not read.
        if (line.empty())
            break;
        if (StartsWith(line, KeyFormat)) {
            columns.Read(std::string_view(line).substr(KeyFormat.size()));
            continue;
        }
        if (!StartsWith(line, KeyDialogue))
            continue;
        std::vector<std::string_view> values;
        for (auto value : SplitAt(std::string_view(line).substr(KeyDialogue.size()), ','))
            values.push_back(Engine::TrimBlanks(value));
        // Only a lower bound can be checked, since commas in the lyrics split too: nine leading
        // values and the text "Hi, you" make eleven.
        if (values.size() < TotalProperty)
            throw Engine::InvalidArgumentError("ASS data is corrupted!");
        // The text is cut from the raw line at its first brace rather than taken from the split
        // values, so its commas and blanks survive. A line without a brace has no syllable timing
        // and is dropped without an error, though its value count was still checked.
        auto brace = line.find('{');
        if (brace == std::string::npos)
            continue;
        Event event;
        event.Layer = NumberText::ParseInt32(columns.Value(values, HeaderLayer));
        event.Start = ParseElapsedTime(columns.Value(values, HeaderStart));
        event.End = ParseElapsedTime(columns.Value(values, HeaderEnd));
        event.Style = columns.Value(values, HeaderStyle);
        event.Name = columns.Value(values, HeaderName);
        event.MarginL = NumberText::ParseSingle(columns.Value(values, HeaderMarginL));
        event.MarginR = NumberText::ParseSingle(columns.Value(values, HeaderMarginR));
        event.MarginV = NumberText::ParseSingle(columns.Value(values, HeaderMarginV));
        event.Effect = columns.Value(values, HeaderEffect);
        event.TextParts = ParseTextParts(std::string_view(line).substr(brace));
        Events.push_back(std::move(event));
    }
}

AssDocument AssDocument::Parse(std::string_view content) {
    std::vector<std::string> lines;
    for (auto line : SplitAt(content, '\n'))
        lines.emplace_back(line);
    return AssDocument(lines);
}

AssDocument AssDocument::ParseFromFile(const std::string& pathToFile) {
    // Binary mode keeps the platform from translating line ends, which the loop below handles
    // itself.
    std::ifstream in(pathToFile, std::ios::binary);
    if (!in)
        throw Engine::InvalidArgumentError(pathToFile + " doesn't exist!");
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::string current;
    for (size_t i = 0; i < content.size(); ++i) {
        char c = content[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(std::move(current));
            current.clear();
            // A carriage return and the line feed after it count as one line end. Without this
            // step the pair would add an empty line, which would end the events section early.
            if (c == '\r' && i + 1 < content.size() && content[i + 1] == '\n')
                ++i;
        } else {
            current += c;
        }
    }
    // Keeps a last line that has no line end; a file that does end with one gets no extra empty
    // line.
    if (!current.empty())
        lines.push_back(std::move(current));
    return AssDocument(lines);
}

int AssDocument::ParseElapsedTime(std::string_view text) {
    static const std::string Invalid = "Given content is format invalid! expected: 0:00:09.38";
    auto parts = SplitAt(text, '.');
    if (parts.size() != 2)
        throw Engine::InvalidArgumentError(Invalid);
    auto clock = SplitAt(parts[0], ':');
    if (clock.size() != 3)
        throw Engine::InvalidArgumentError(Invalid);
    // The sum is made in 64 bits so that large hours cannot overflow before the range check below.
    // For "1:02:03.45" it is 45 + 300 + 12000 + 360000 = 372345.
    int64_t total = NumberText::ParseInt32(parts[1]) + 100ll * NumberText::ParseInt32(clock[2]) +
                    6000ll * NumberText::ParseInt32(clock[1]) + 360000ll * NumberText::ParseInt32(clock[0]);
    if (total > INT32_MAX || total < INT32_MIN)
        throw Engine::InvalidArgumentError("Value was either too large or too small: " + std::string(text));
    return static_cast<int>(total);
}

// Each accepted tag gives one part: its digits are the duration, and the text from its closing
// brace to the next opening brace is the syllable. "{\k20}Hel{\k30}lo" gives Hel with 20 and lo
// with 30. Text before the first accepted tag is discarded, and text without such a tag gives an
// empty list.
std::vector<AssDocument::TextPart> AssDocument::ParseTextParts(std::string_view text) {
    std::vector<TextPart> parts;
    size_t from = 0;
    while (from < text.size()) {
        auto tag = text.find("\\k", from);
        if (tag == std::string_view::npos)
            break;
        size_t digits = tag + 2, end = digits;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9')
            ++end;
        // Digits must follow directly and the brace must close right after them, so "\kf30}" and
        // "\k20\b1}" are both passed over.
        if (end == digits || end >= text.size() || text[end] != '}') {
            from = tag + 1; // not a counting tag: look further
            continue;
        }
        int duration = NumberText::ParseInt32(text.substr(digits, end - digits));
        auto next = text.find('{', end + 1);
        auto syllable =
            text.substr(end + 1, next == std::string_view::npos ? std::string_view::npos : next - end - 1);
        parts.emplace_back(std::string(syllable), duration);
        if (next == std::string_view::npos)
            break;
        // The search resumes just inside the next brace, where the following tag may begin.
        from = next + 1;
    }
    return parts;
}

// Durations become running sums that include the syllable itself: 20 and 30 turn into 20 and 50.
std::vector<AssDocument::TextPart> AssDocument::CreateTextAndTimeList(const Event& assEvent) {
    std::vector<TextPart> list;
    int64_t elapsed = 0;
    for (const auto& part : assEvent.TextParts) {
        elapsed += part.B;
        list.emplace_back(part.A, static_cast<int>(elapsed));
    }
    return list;
}

std::string AssDocument::Event::ToString() const {
    std::string texts;
    for (size_t i = 0; i < TextParts.size(); ++i)
        texts += (i ? " " : "") + Engine::Format("{0}({1})", TextParts[i].A, TextParts[i].B);
    return Engine::Format("Format={0}, Layer={1}, Start={2}, End={3}, Style={4}, Name={5}, MarginL={6}, "
                          "MarginR={7}, MarginV={8}, "
                          "Effect={9}, Texts={10}",
                          "Dialogue", Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect,
                          texts);
}

void AssDocumentPostprocessor::OnPostprocessAllAssets(const std::vector<std::string>& importedAssets,
                                                      const std::vector<std::string>& deletedAssets,
                                                      const std::vector<std::string>& movedAssets,
                                                      const std::vector<std::string>& movedFromAssetPaths) {
    namespace fs = std::filesystem;
    auto isAss = [](const std::string& path) { return path.ends_with(AssDocumentExtension); };
    // A move is a copy at the new path here and a removal at the old one below: moving a/x.ass to
    // b writes b/x.txt, then deletes a/x.txt. A copy that fails throws before any removal is done.
    for (const auto* list : {&importedAssets, &movedAssets})
        for (const auto& path : *list)
            if (isAss(path))
                fs::copy_file(path, GetTxtFile(path), fs::copy_options::overwrite_existing);
    for (const auto* list : {&deletedAssets, &movedFromAssetPaths})
        for (const auto& path : *list)
            if (isAss(path))
                fs::remove(GetTxtFile(path));
}

// Only the last extension is replaced: "songs/one.v2.ass" gives "songs/one.v2.txt".
std::string AssDocumentPostprocessor::GetTxtFile(std::string_view assFile) {
    std::filesystem::path path(assFile);
    return path.parent_path().string() + "/" + path.stem().string() + std::string(TxtDocumentExtension);
}

} // namespace Tech::ASS
