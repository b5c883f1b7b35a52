/*
 * Holds the range, step and words of one count, works out its grid sizes and spells its numbers in
 * English. The constructors pass the step through SetInterval and call ConfigureWords once Words
 * is filled, since the mode follows from the words. GetSettings reads the finished data and
 * derives the button count first, as the column count and cell size depend on it. NumberToWord is
 * separate from the data: it cuts a number into groups of three digits and leaves each group to
 * ChunkWords.
 */
#include "activities/letscount/LetsCountActivityData.h"
#include "activities/ActivityDataExtensions.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ClassroomActivityStarter.h"

#include "learning/ClassroomCurriculumObjects.h"

#include <algorithm>
#include <array>

namespace Client::Activities::DigitalActivities::LetsCount {

namespace {

constexpr const char* DisplayNameOfGame = "Let's Count";

const Classroom::Curriculum::CurriculumLetsCount&
SourceOf(const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object) {
    // The cast gives null both for a null object and for one of another type, so both end in the
    // exception. A caller that gets past this function may use the object without a check of its
    // own.
    auto* source = dynamic_cast<const Classroom::Curriculum::CurriculumLetsCount*>(object.Get());
    if (!source)
        throw Entities::ActivityLauncher::NotImplementedError(
            "Let's count is played from a counting data source, not from " +
            (object ? object->ToString() : std::string("nothing")));
    return *source;
}

} // namespace

LetsCountActivityData::LetsCountActivityData(std::vector<WordElement> words) : Words(std::move(words)) {
    DisplayName = DisplayNameOfGame;
    ConfigureWords();
}

LetsCountActivityData::LetsCountActivityData(std::vector<WordElement> words, int32_t start, int32_t end,
                                             int32_t interval)
    : Words(std::move(words)), StartNumber(start), EndNumber(end) {
    DisplayName = DisplayNameOfGame;
    SetInterval(interval);
    ConfigureWords();
}

LetsCountActivityData::LetsCountActivityData(
    const Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>& object, bool withRetriever) {
    // Must come first: it rejects a null object before the next line reads its ID.
    const auto& source = SourceOf(object);
    SourceCurriculumDocumentId = object->ID.ToString();
    StartNumber = source.StartNumber;
    EndNumber = source.EndNumber;
    SetInterval(source.IntervalSize);
    DisplayName = source.DisplayName.value_or(DisplayNameOfGame);
    Words = ActivityDataExtensions::Convert(
        source.Words, ActivityDataExtensions::ModelRetriever(withRetriever), source.ToString());
    ConfigureWords();
}

void LetsCountActivityData::SetInterval(int32_t interval) { IntervalSize = std::max(interval, 1); }

void LetsCountActivityData::ConfigureWords() {
    // Null words are skipped, so an empty list, or one of nulls and number words, counts as
    // Numbers. A single word of another kind is enough for RandomWords.
    const bool anyOther = std::any_of(Words.begin(), Words.end(), [](const WordElement& word) {
        return word && word.Target().PartOfSpeech() != Orvane::Curriculum::Data::PartOfSpeech::Number;
    });
    LetsCountMode = anyOther ? LetsCountMode::RandomWords : LetsCountMode::Numbers;
}

int32_t LetsCountSettings::CalculateMinimumSquare(int32_t n) {
    if (n > 100)
        return 10;
    int32_t k = 1;
    // The smallest k whose square reaches n: 6 gives 3, since 2 * 2 is too small, and 9 gives 3 as
    // well. For n of 1 or less the loop does not run and k stays 1, so callers can divide by the
    // result.
    while (k * k < n)
        ++k;
    return k;
}

LetsCountSetting LetsCountSettings::GetSettings(const LetsCountActivityData& data, glm::vec2 gridSize) {
    LetsCountSetting settings;
    // IntervalSize is a public field and may have been changed since construction, so it is held
    // to at least 1 again before it is used as a divisor.
    settings.IntervalSize = std::max(data.IntervalSize, 1);
    // Counts both ends of the range: 2 to 10 in twos gives (10 - 2 + 2) / 2 = 5 buttons. An end
    // far enough below the start makes the quotient negative, which becomes 0.
    settings.TotalButtonsCount =
        std::max(0, (data.EndNumber - data.StartNumber + settings.IntervalSize) / settings.IntervalSize);
    settings.ConstraintCount = CalculateMinimumSquare(settings.TotalButtonsCount);
    // The shorter side of the grid is divided by the column count, so cells stay square: 6 buttons
    // need 3 columns, and a 600 by 300 grid gives cells of 100.
    const float side = std::min(gridSize.x, gridSize.y) / static_cast<float>(settings.ConstraintCount);
    settings.CellSize = glm::vec2(side, side);
    settings.SquareSize = CalculateMinimumSquare(settings.IntervalSize);
    // Sized for the start number less one step. Starting at 10 in fives leaves 5, so the side is
    // 3; starting at 1 in ones leaves 0, so it is 1.
    settings.StarterSquareSize = CalculateMinimumSquare(data.StartNumber - settings.IntervalSize);
    settings.ConstraintType = Engine::UI::GridLayoutGroup::Constraint::FixedColumnCount;
    return settings;
}

namespace {

// Indexed by digit. The blank entries keep the index equal to the digit and are filtered out when
// words are joined.
constexpr std::array<const char*, 10> Ones{"",     "one", "two",   "three", "four",
                                           "five", "six", "seven", "eight", "nine"};
constexpr std::array<const char*, 10> Teens{"ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                            "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<const char*, 10> Tens{"",      "",      "twenty",  "thirty", "forty",
                                           "fifty", "sixty", "seventy", "eighty", "ninety"};
constexpr std::array<const char*, 4> Magnitudes{"", "thousand", "million", "billion"};

std::string Join(const std::vector<std::string>& words) {
    std::string joined;
    for (const auto& word : words)
        if (!word.empty())
            joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

/// The words of one group of one to three digits.
std::string ChunkWords(std::string_view digits) {
    std::vector<std::string> words;
    size_t at = 0;
    // Only a full group has a hundreds digit; at then moves past it even when it is 0, so the tens
    // are read from the right place.
    if (digits.size() == 3) {
        const int hundreds = digits[at++] - '0';
        if (hundreds >= 1) {
            words.emplace_back(Ones[static_cast<size_t>(hundreds)]);
            words.emplace_back("hundred");
            words.emplace_back("and");
        }
    }
    const size_t left = digits.size() - at;
    const int t = digits[at] - '0';
    if (t >= 2 && left >= 2) {
        words.emplace_back(Tens[static_cast<size_t>(t)]);
        const int units = digits[at + 1] - '0';
        if (units != 0)
            words.emplace_back(Ones[static_cast<size_t>(units)]);
    } else if (left >= 2) {
        const int units = digits[at + 1] - '0';
        words.emplace_back(t == 1 ? Teens[static_cast<size_t>(units)] : Ones[static_cast<size_t>(units)]);
    } else {
        words.emplace_back(Ones[static_cast<size_t>(t)]);
    }
    // Blanks go first so that a trailing "and" is really the last word: "100" yields one, hundred,
    // and, blank, and ends as "one hundred", while "115" keeps its "and" before "fifteen".
    std::erase_if(words, [](const std::string& word) { return word.empty(); });
    if (!words.empty() && words.back() == "and")
        words.pop_back();
    return Join(words);
}

} // namespace

std::string NumberToWord(int32_t number) {
    if (number == 0)
        return "zero";
    // Widened to 64 bits before negating, because the lowest int32_t has no positive counterpart
    // in 32 bits.
    const std::string all = std::to_string(static_cast<int64_t>(number) < 0 ? -static_cast<int64_t>(number)
                                                                            : static_cast<int64_t>(number));
    if (all.size() > 3 * Magnitudes.size())
        return "Insufficient magnitudes to express.";
    std::vector<std::string> output;
    std::string_view digits = all;
    while (!digits.empty()) {
        const size_t n = digits.size();
        // The leading group takes the one or two digits left over by threes. For 1005, n is 4, so
        // magnitude is 1 and take is 1, giving "one thousand"; the remaining "005" has magnitude 0
        // and gives "five".
        const size_t magnitude = (n + 2) / 3 - 1;
        const size_t take = n % 3 == 0 ? 3 : n % 3;
        const std::string phrase = ChunkWords(digits.substr(0, take));
        digits.remove_prefix(take);
        // A group of zeros adds neither words nor a magnitude, so 1000000 is "one million" with no
        // stray "thousand".
        if (phrase.empty())
            continue;
        // Only the last group of a number above three digits gets a joining "and", and only if it
        // has none inside: 1005 gains one, while 1120 already has it in "one hundred and twenty".
        if (digits.empty() && all.size() > 3 && phrase.find(" and ") == std::string::npos)
            output.emplace_back("and");
        output.push_back(phrase);
        output.emplace_back(Magnitudes[magnitude]);
    }
    return Join(output);
}

} // namespace Client::Activities::DigitalActivities::LetsCount
