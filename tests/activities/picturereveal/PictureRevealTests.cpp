/*
 * Checks the parts of the picture reveal game that need no running activity: the wand's path and
 * timing, the mask it uncovers, the choice of words for each round and the activity data. The
 * round tests first ask for a plan from the number of words, then pick rounds one after another.
 * Picking depends on marks left on the shared word objects, so the order of calls matters and each
 * test starts with new words.
 */
#include "activities/picturereveal/EraserPhysical.h"
#include "activities/picturereveal/PictureRevealActivityData.h"
#include "activities/picturereveal/PictureRevealRounds.h"
#include "activities/picturereveal/RevealMask.h"

#include "activities/ActivityConfiguration.h"
#include "learning/ClassroomCurriculumObjects.h"

#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using namespace Client::Activities::Activities2D::PictureReveal;

TEST(PictureRevealSweep, TheWandZigZagsInAsManyLegsAsTheBrushIsWide) {
    // A mask 220 wide: a step of 10, 20 legs, down first, ending 10 in from the right edge.
    const Engine::Rect bounds(-110, -110, 220, 220);
    // The path keeps 10 inside the edges: it starts at x = -110 + 10 = -100 and ends at 100, so 20
    // legs of 10 cover the 200 between them.
    auto legs = EraserPhysical::LegsFor(bounds);
    ASSERT_EQ(legs.size(), 20u);
    EXPECT_EQ(legs.front().first, glm::vec2(-100, 100));
    for (size_t k = 0; k < legs.size(); ++k) {
        EXPECT_FLOAT_EQ(legs[k].second.x - legs[k].first.x, 10) << "leg " << k;
        // Even legs run down to -100 and odd ones up to 100. Each starts exactly where the last
        // one ended, so the wand never jumps.
        EXPECT_FLOAT_EQ(legs[k].second.y, k % 2 == 0 ? -100 : 100) << "leg " << k;
        if (k > 0)
            EXPECT_EQ(legs[k].first, legs[k - 1].second);
    }
    EXPECT_FLOAT_EQ(legs.back().second.x, bounds.XMax() - 10);
    // The game's own mask, 540 wide, sweeps in as many legs.
    EXPECT_EQ(EraserPhysical::LegsFor(Engine::Rect(-270, -270, 540, 540)).size(), 20u);
    EXPECT_TRUE(EraserPhysical::LegsFor(Engine::Rect(0, 0, 10, 10)).empty()) << "narrower than the brush";
}

TEST(PictureRevealSweep, ASweepTakesTenSecondsAndAQuarterOfThatOnceAnswered) {
    // 10,000 ms over 20 legs is 500 ms a leg, and a quarter of that is 125. No legs must give 0
    // and not a division by zero, since a narrow mask has an empty path.
    EXPECT_EQ(EraserPhysical::LegDurationMs(20, false), 500);
    EXPECT_EQ(EraserPhysical::LegDurationMs(20, true), 125);
    EXPECT_EQ(EraserPhysical::LegDurationMs(0, false), 0);
}

TEST(PictureRevealMask, ABrushSquareShowsItsPixelsAndIsClippedAtTheEdges) {
    auto mask = Engine::New<RevealMask>();
    // The pivot in the middle puts local (0, 0) at pixel (110, 110), so a local point becomes a
    // pixel by adding 110 to each coordinate.
    mask->SetSize({220, 220}, {0.5f, 0.5f});
    mask->ResetMask();
    auto& texture = *mask->Texture();
    ASSERT_EQ(texture.Width(), 220);
    auto shown = [&](int x, int y) { return texture.GetPixel(x, y).a > 0.5f; };
    EXPECT_FALSE(shown(110, 110)) << "a new mask hides the picture";
    // The centre: a square of 40 pixels about it.
    mask->RevealPixel({0, 0});
    // The square runs from 110 - 20 = 90 up to 129; pixel 130 is already outside, which makes it
    // exactly 40 wide.
    EXPECT_TRUE(shown(90, 90));
    EXPECT_TRUE(shown(129, 129));
    EXPECT_FALSE(shown(89, 110));
    EXPECT_FALSE(shown(130, 110));
    // The bottom left corner: only the quarter inside the texture, and nothing fails.
    mask->RevealPixel({-110, -110});
    // Local (-110, -110) is pixel (0, 0), so the square would run from -20 to 19 and only 0 to 19
    // exists.
    EXPECT_TRUE(shown(0, 0));
    EXPECT_TRUE(shown(19, 19));
    EXPECT_FALSE(shown(20, 5));
    // This square lies wholly outside the texture, where clipping must leave nothing to write.
    mask->RevealPixel({500, 500});
    mask->RevealImage();
    // No brush square has touched this corner, so only revealing the whole image can have shown
    // it.
    EXPECT_TRUE(shown(219, 0));
    EXPECT_EQ(mask->Bounds(), Engine::Rect(-110, -110, 220, 220));
}

std::vector<Engine::Ref<WordData>> Words(int count) {
    std::vector<Engine::Ref<WordData>> words;
    for (int i = 0; i < count; ++i) {
        auto word = Engine::New<WordData>();
        word->Name = "w" + std::to_string(i);
        words.push_back(word);
    }
    return words;
}

/// Plays the rounds of a game as the loop picks them, the buttons marking what they show.
std::vector<RoundWords> Play(const std::vector<Engine::Ref<WordData>>& words, int32_t required) {
    auto plan = RoundPlan::For(words.size(), required);
    std::vector<RoundWords> rounds;
    for (int r = 0; r < plan.Rounds; ++r) {
        // Picking marks the answer itself, but the distractors are left to the caller. Without the
        // loop below, later rounds could show the same distractors again even when words are not
        // to be reused.
        auto round = PickRoundWords(words, required, plan.ReuseWords);
        // Stops early when no word is left to be the answer; the callers' checks on the number of
        // rounds then fail.
        if (!round)
            break;
        for (auto& word : round->Distractions)
            word->Used = true;
        rounds.push_back(*round);
    }
    return rounds;
}

TEST(PictureRevealRounds, AShortListIsReusedEveryWordAnswersOnceAndDistractorsAreTheFirstOthers) {
    auto words = Words(3);
    auto plan = RoundPlan::For(3, 3);
    EXPECT_EQ(plan.Rounds, 3);
    EXPECT_TRUE(plan.ReuseWords);
    auto rounds = Play(words, 3);
    ASSERT_EQ(rounds.size(), 3u);
    for (size_t r = 0; r < rounds.size(); ++r) {
        // In the first round the other two words are marked as used, yet they still become the
        // answers of rounds two and three. With reuse, a word is barred as an answer only by
        // having been one.
        EXPECT_EQ(rounds[r].Correct, words[r]);
        std::vector<Engine::Ref<WordData>> others;
        for (auto& word : words)
            if (word != words[r])
                others.push_back(word);
        // Distractors keep the order of the list: when w1 is the answer they are w0 and w2.
        EXPECT_EQ(rounds[r].Distractions, others);
    }
}

TEST(PictureRevealRounds, TwentyWordsGiveFiveRoundsWithNoWordShownTwice) {
    auto words = Words(20);
    auto plan = RoundPlan::For(20, 3);
    EXPECT_EQ(plan.Rounds, 5);
    EXPECT_FALSE(plan.ReuseWords);
    auto rounds = Play(words, 3);
    ASSERT_EQ(rounds.size(), 5u);
    std::set<WordData*> shown;
    for (auto& round : rounds) {
        EXPECT_EQ(round.Distractions.size(), 2u);
        // Inserting into the set reports false for a word already there, so answers and
        // distractors are checked against each other across all rounds.
        EXPECT_TRUE(shown.insert(round.Correct.Get()).second);
        for (auto& word : round.Distractions)
            EXPECT_TRUE(shown.insert(word.Get()).second) << word->Name << " shown twice";
    }
    // Five rounds of one answer and two distractors use 15 of the 20 words.
    EXPECT_EQ(shown.size(), 15u);
}

TEST(PictureRevealRounds, ShortListsAndSpelling) {
    struct Case {
        size_t words;
        int32_t required;
        int32_t rounds;
        // The rows fit one rule: as many rounds as words, up to five, with reuse when there are
        // fewer than five times the required words. So 15 words at 3 a round just suffice, while
        // 14 still give five rounds but must repeat some.
        bool reuse;
    } cases[] = {{0, 3, 0, true},  {1, 3, 1, true}, {2, 3, 2, true}, {15, 3, 5, false},
                 {14, 3, 5, true}, {4, 1, 4, true}, {5, 1, 5, false}};
    for (const auto& c : cases) {
        auto plan = RoundPlan::For(c.words, c.required);
        EXPECT_EQ(plan.Rounds, c.rounds) << c.words << " words, " << c.required << " a round";
        EXPECT_EQ(plan.ReuseWords, c.reuse) << c.words << " words, " << c.required << " a round";
    }
    // One word in button mode: the round has its answer and no distractor to show.
    auto one = Words(1);
    auto round = PickRoundWords(one, 3, true);
    ASSERT_TRUE(round);
    EXPECT_TRUE(round->Distractions.empty());
    EXPECT_EQ(round->Candidates, 0u);
    // The call above used up the word, so even with reuse allowed there is no answer left and the
    // result is empty.
    EXPECT_FALSE(PickRoundWords(one, 3, true)) << "the only word has been the answer";
    // Spelling asks for no distractors.
    auto spelt = Words(2);
    // The required number counts the answer too, so 1 leaves no place for a distractor although a
    // second word is available.
    EXPECT_TRUE(PickRoundWords(spelt, 1, true)->Distractions.empty());
}

TEST(PictureRevealData, ALessonsDataSourceGivesItsWordsAndAnsweringModeAndOtherObjectsAreRefused) {
    using Kind = PictureRevealActivityData::AnswerKind;
    auto source = Engine::New<Client::Classroom::Curriculum::CurriculumPictureReveal>();
    source->AnswerType = Kind::DraggableLetters;
    PictureRevealActivityData data{Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(source)};
    EXPECT_EQ(data.AnswerType, Kind::DraggableLetters);
    EXPECT_TRUE(data.Words().empty()) << "a lesson may hold no word";
    // The copy with other words must carry the answering mode over. DraggableLetters shows this,
    // because Buttons is also what data made from launcher words has.
    auto shorter = Engine::Cast<PictureRevealActivityData>(data.WithWords({}));
    ASSERT_TRUE(shorter);
    EXPECT_EQ(shorter->AnswerType, Kind::DraggableLetters);
    EXPECT_EQ(PictureRevealActivityData(std::vector<Client::Activities::WordElement>{}).AnswerType,
              Kind::Buttons)
        << "launcher words are answered with buttons";
    // A song is a curriculum object too, so it is accepted by the compiler and must be refused
    // when the data is built.
    auto song = Engine::New<Client::Classroom::Curriculum::CurriculumSong>();
    EXPECT_THROW(
        PictureRevealActivityData(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>(song)),
        Client::Entities::ActivityLauncher::NotImplementedError);
}

} // namespace
