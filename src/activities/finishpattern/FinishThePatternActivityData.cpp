/*
 * Holds the words and mode of a pattern game and the rules that turn them into a round. A
 * curriculum source is checked and converted once, on construction; the rules are independent of
 * the scene and work on id texts alone. CreatePattern fills a shape of small numbers with randomly
 * drawn words and returns indexes into the caller's list, so that list must keep its order while a
 * round is in use.
 */
#include "activities/finishpattern/FinishThePatternActivityData.h"
#include "activities/ActivityDataExtensions.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ClassroomActivityStarter.h"

#include "learning/ClassroomCurriculumObjects.h"

#include "framework/general/Rand.h"

#include <algorithm>
#include <set>

namespace Client::Activities::DigitalActivities::FinishThePattern {

namespace {

constexpr const char* DisplayNameOfGame = "Finish The Pattern";

const Classroom::Curriculum::CurriculumFinishThePattern&
SourceOf(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    // A null object fails the cast just like one of the wrong type, so both end in the exception
    // and the returned reference is always valid.
    auto* source = dynamic_cast<const Classroom::Curriculum::CurriculumFinishThePattern*>(object.Get());
    if (!source)
        throw Entities::ActivityLauncher::NotImplementedError(
            "Finish the pattern is played from a pattern data source, not from " +
            (object ? object->ToString() : std::string("nothing")));
    return *source;
}

std::vector<WordElement> WordsOf(const Classroom::Curriculum::CurriculumFinishThePattern& source,
                                 bool withRetriever) {
    return ActivityDataExtensions::Convert(
        source.Words, ActivityDataExtensions::ModelRetriever(withRetriever), source.ToString());
}

} // namespace

FinishThePatternActivityData::FinishThePatternActivityData(std::vector<WordElement> words)
    : WordListActivityData(std::move(words), DisplayNameOfGame) {}

FinishThePatternActivityData::FinishThePatternActivityData(std::vector<WordElement> words,
                                                           FinishThePatternGameMode mode)
    : WordListActivityData(std::move(words), DisplayNameOfGame), GameMode(mode) {}

// The base initializer calls SourceOf first, so a null or foreign source throws before the body
// reads its ID.
FinishThePatternActivityData::FinishThePatternActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& source, bool withRetriever)
    : WordListActivityData(WordsOf(SourceOf(source), withRetriever), DisplayNameOfGame),
      GameMode(SourceOf(source).GameMode) {
    SourceCurriculumDocumentId = source->ID.ToString();
}

Engine::Ref<WordListActivityData>
FinishThePatternActivityData::WithWords(std::vector<WordElement> words) const {
    // The mode and the source document travel with the new word list; without the mode a difficult
    // run could change its shapes.
    auto shorter = Engine::New<FinishThePatternActivityData>(std::move(words), GameMode);
    shorter->SourceCurriculumDocumentId = SourceCurriculumDocumentId;
    return shorter;
}

int32_t FinishThePatternActivityData::DistinctWordCount() const {
    std::vector<std::string> ids;
    // Null entries are skipped, so they do not count as a word of their own.
    for (const auto& word : Words())
        if (word)
            ids.push_back(word.Element()->ElementID().ToString());
    return FinishThePatternRules::DistinctCount(ids);
}

// Equal numbers stand for the same word: 0 1 2 0 1 2 reads A B C A B C. A new shape must have the
// mode's PatternLength and use numbers from 0 without gaps. In the difficult shapes the last two
// numbers differ, which matters because each word is offered as one picture only.
const std::vector<std::vector<int>>& FinishThePatternRules::Shapes(FinishThePatternGameMode mode) {
    static const std::vector<std::vector<int>> normal{
        {0, 1, 0, 1, 0, 1}, {0, 1, 2, 0, 1, 2}, {0, 0, 1, 1, 0, 0}, {0, 0, 1, 0, 0, 1}};
    static const std::vector<std::vector<int>> difficult{
        {0, 1, 0, 1, 0, 1, 0, 1}, {0, 1, 2, 0, 1, 2, 0, 1}, {0, 1, 0, 2, 0, 1, 0, 2}};
    return mode == FinishThePatternGameMode::Difficult ? difficult : normal;
}

// Has to equal the length of every shape of the mode, since PlayRound indexes the pattern up to
// this number.
int32_t FinishThePatternRules::PatternLength(FinishThePatternGameMode mode) {
    return mode == FinishThePatternGameMode::Difficult ? 8 : 6;
}

int32_t FinishThePatternRules::TargetTilesToShow(FinishThePatternGameMode mode) {
    return mode == FinishThePatternGameMode::Difficult ? 2 : 1;
}

int32_t FinishThePatternRules::DistinctCount(const std::vector<std::string>& wordIds) {
    return static_cast<int32_t>(std::set<std::string>(wordIds.begin(), wordIds.end()).size());
}

std::optional<PatternRound> FinishThePatternRules::CreatePattern(const std::vector<int>& shape,
                                                                 const std::vector<std::string>& wordIds,
                                                                 int32_t answersLength) {
    // One place in the list for each different word, so a word listed twice is drawn once.
    std::vector<size_t> distinct;
    // Indexes are kept rather than ids, each pointing at a word's first occurrence: the ids a, b,
    // a, c give 0, 1, 3.
    for (size_t i = 0; i < wordIds.size(); ++i)
        if (std::none_of(distinct.begin(), distinct.end(),
                         [&](size_t d) { return wordIds[d] == wordIds[i]; }))
            distinct.push_back(i);
    // The highest number plus one is how many words the shape needs: 0 1 2 0 1 2 needs three. An
    // empty shape needs none, and testing for it avoids reading past its end.
    const int values = shape.empty() ? 0 : *std::max_element(shape.begin(), shape.end()) + 1;
    // Checked before drawing, so the draws below cannot run out of different words.
    if (static_cast<int>(distinct.size()) < values)
        return std::nullopt;
    std::vector<size_t> chosen;
    // The words already chosen are passed along to be left out, so no word is drawn twice.
    auto draw = [&] { chosen.push_back(Tech::General::Rand::RandomItem(distinct, chosen)); };
    for (int v = 0; v < values; ++v)
        draw();
    PatternRound round;
    // If words 3 and 0 were chosen, the shape 0 1 0 1 0 1 becomes 3 0 3 0 3 0.
    for (int value : shape)
        round.Pattern.push_back(chosen[static_cast<size_t>(value)]);
    // A negative length is raised to 0 first, as it would turn into a huge number when unsigned.
    // Asking for 4 answers with three different words gives 3.
    const auto wanted = std::min<size_t>(static_cast<size_t>(std::max(answersLength, 0)), distinct.size());
    while (chosen.size() < wanted)
        draw();
    // The pattern's own words come first and are never cut, even when fewer answers are wanted.
    // The order gives the solution away, so PlayRound deals the candidates at random.
    round.Candidates = chosen;
    return round;
}

} // namespace Client::Activities::DigitalActivities::FinishThePattern
