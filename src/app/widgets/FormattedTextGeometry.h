#pragma once

#include "app/widgets/FormattedText.h"

#include "engine/text/TextLayout.h"

#include <glm/vec2.hpp>

#include <functional>

namespace Client::UIs::FormattedText {

/// Where the pictures and boxes of a laid-out line go, worked out from the text's layout alone.
class FormattedTextGeometry {
public:
    static constexpr float LeftPadding = 5;

    /// The local corners of a box over characters `first` to `last`, with the margins of a
    /// target's box (and the extra left margin when asked); the last index is clamped.
    struct LocalBox {
        glm::vec2 TopLeft, TopRight, BottomLeft, BottomRight;
    };
    static LocalBox CreateBoundingBox(const Engine::Text::TextInfo& info, int first, int last,
                                      bool addLeftPadding);
    /// One box when the two words share a line, else two: the first word's own, and the end
    /// word's widened by one character on each side and by the left margin.
    static std::vector<LocalBox> CreateBoundingBoxes(const Engine::Text::TextInfo& info, int startWord,
                                                     int endWord);
    /// The line that holds a word, searched from the last line; 0 when none does.
    static int LineOfWord(const Engine::Text::TextInfo& info, int word);
    /// The centre of a laid-out word, in local units: where its picture bubble goes.
    static glm::vec2 WordCentre(const Engine::Text::TextInfo& info, int word);

    /// One target that begins at a word of the line, for planning.
    struct Entry {
        int WordIndex;   ///< in the line's words, without pictures' markers
        int PhraseWords; ///< words of the target phrase
        bool HasPicture;
        bool HasAudio;
        bool HasBubble; ///< its bubble was made
    };
    /// What to do for one entry: the laid-out words its boxes cover (or none) and the laid-out
    /// word its bubble goes over (or none).
    struct Placement {
        int BoxStart = -1, BoxEnd = -1;
        int BubbleWord = -1;
    };
    /// Entries in ascending word order; every index is checked against the laid-out words,
    /// and a target whose bubble is missing gets no bubble place.
    static std::vector<Placement> Plan(const std::vector<Entry>& entries, int laidOutWords);

    /// The points in the typing at which each pictured target's bubble is revealed, from the
    /// target marks of the formatted text; `bubbleFor` answers whether a marked word has one.
    static std::vector<std::pair<int, std::string>>
    RevealPositions(std::string_view formatted, std::string_view raw,
                    const std::function<bool(const std::string&)>& bubbleFor);
};

} // namespace Client::UIs::FormattedText
