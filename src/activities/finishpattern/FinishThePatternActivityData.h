#pragma once

#include "activities/WordListActivityData.h"

#include "curriculum/CurriculumEnums.h"
#include "curriculum/objects/CurriculumObjects.h"

#include <optional>
#include <string>
#include <vector>

namespace Client::Activities::DigitalActivities::FinishThePattern {

using Orvane::Curriculum::Data::FinishThePatternGameMode;

/// The words of a pattern game and how hard it is: normal patterns of six with one place to
/// fill, difficult ones of eight with two.
class FinishThePatternActivityData : public WordListActivityData {
public:
    /// A pattern's shape has up to three different words.
    static constexpr int32_t MinimumDistinctWords = 3;

    /// Normal patterns over the chosen words.
    explicit FinishThePatternActivityData(std::vector<WordElement> words);
    FinishThePatternActivityData(std::vector<WordElement> words, FinishThePatternGameMode mode);
    /// From a lesson's pattern data source; its words through the retriever when asked.
    FinishThePatternActivityData(
        const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source, bool withRetriever);

    Engine::Ref<WordListActivityData> WithWords(std::vector<WordElement> words) const override;

    FinishThePatternGameMode GameMode = FinishThePatternGameMode::Normal;
    /// How many different words the data holds.
    int32_t DistinctWordCount() const;
};

/// One round's pattern, as places in the list of words it was made from.
struct PatternRound {
    /// The word of each place of the pattern.
    std::vector<size_t> Pattern;
    /// The words offered: the pattern's own first, then others up to the answers' count.
    std::vector<size_t> Candidates;
};

/// The rules of the patterns, free of the scene.
class FinishThePatternRules {
public:
    /// The shapes of a mode; equal digits are the same word.
    static const std::vector<std::vector<int>>& Shapes(FinishThePatternGameMode mode);
    static int32_t PatternLength(FinishThePatternGameMode mode);
    /// The places at the end that show a question mark.
    static int32_t TargetTilesToShow(FinishThePatternGameMode mode);
    /// A pattern of `shape` over the words (named by their identities, which may repeat), with
    /// `answersLength` candidates; none when the words hold fewer different words than the
    /// shape has values.
    static std::optional<PatternRound> CreatePattern(const std::vector<int>& shape,
                                                     const std::vector<std::string>& wordIds,
                                                     int32_t answersLength);
    /// The number of different identities.
    static int32_t DistinctCount(const std::vector<std::string>& wordIds);
};

} // namespace Client::Activities::DigitalActivities::FinishThePattern
