#pragma once

#include "framework/general/Pair.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tech::ASS {

/// The karaoke subset of a subtitle script: the dialogue lines of its "[Events]" section,
/// their timing and their per-syllable durations. Styles, fonts, other event kinds and
/// override tags other than the karaoke duration are ignored.
class AssDocument {
public:
    static constexpr std::string_view SectionEvents = "[Events]";
    static constexpr std::string_view KeyFormat = "Format: ";
    static constexpr std::string_view KeyDialogue = "Dialogue: ";
    static constexpr std::string_view HeaderLayer = "Layer", HeaderStart = "Start", HeaderEnd = "End",
                                      HeaderStyle = "Style", HeaderName = "Name", HeaderMarginL = "MarginL",
                                      HeaderMarginR = "MarginR", HeaderMarginV = "MarginV",
                                      HeaderEffect = "Effect", HeaderText = "Text";
    /// The least number of comma-separated values a dialogue line must have.
    static constexpr size_t TotalProperty = 10;

    enum class EventFormat : int32_t { Dialogue = 0 };

    using TextPart = General::Pair<std::string, int>;

    struct Event {
        EventFormat Format = EventFormat::Dialogue;
        int Layer = 0;
        /// In hundredths of a second, as are End and the syllable durations.
        int Start = 0;
        int End = 0;
        std::string Style;
        std::string Name;
        float MarginL = 0;
        float MarginR = 0;
        float MarginV = 0;
        std::string Effect;
        /// The syllables in order with their durations.
        std::vector<TextPart> TextParts;

        std::string ToString() const;
    };

    /// Throws InvalidArgumentError for corrupted dialogue lines and malformed numbers or times;
    /// no partial document is returned.
    explicit AssDocument(const std::vector<std::string>& contentLines);
    /// Split at every line feed; a carriage return stays at the end of its line.
    static AssDocument Parse(std::string_view content);
    /// The file's lines, with line ends of every kind removed.
    static AssDocument ParseFromFile(const std::string& pathToFile);

    /// Each syllable with its end offset from the event's start.
    static std::vector<TextPart> CreateTextAndTimeList(const Event& assEvent);

    /// "h:mm:ss.hh" in hundredths of a second.
    static int ParseElapsedTime(std::string_view text);
    static std::vector<TextPart> ParseTextParts(std::string_view karaokeText);

    std::vector<Event> Events;
};

/// Mirrors authored ".ass" files to ".txt" files beside them, which is what the application
/// reads as text assets: called after an import with the changed paths.
class AssDocumentPostprocessor {
public:
    static constexpr std::string_view AssDocumentExtension = ".ass";
    static constexpr std::string_view TxtDocumentExtension = ".txt";

    static void OnPostprocessAllAssets(const std::vector<std::string>& importedAssets,
                                       const std::vector<std::string>& deletedAssets,
                                       const std::vector<std::string>& movedAssets,
                                       const std::vector<std::string>& movedFromAssetPaths);
    /// The folder of `assFile`, "/", its name without extension, ".txt".
    static std::string GetTxtFile(std::string_view assFile);
};

} // namespace Tech::ASS
