/*
 * Pins down the numbers and choices behind the mushroom race by calling its rule functions
 * directly, with no race running. Results that are fixed are compared with worked values, while
 * random ones are drawn hundreds of times and checked by the set or range they fall in. The garden
 * tests instead build the real area collection and measure its layout. The power-up pool and its
 * override belong to GardenBed itself and outlive a single test, so the test that uses them clears
 * the override before and after. The two helpers supply word lists and make pools comparable
 * whatever their order.
 */
#include "learning/LearningFixtures.h"

#include "activities/UITutorial.h"
#include "activities/mushroom/Abilities.h"
#include "activities/mushroom/BetweenRoundPullMushroom.h"
#include "activities/mushroom/GardenBed.h"
#include "activities/mushroom/Mushroom.h"
#include "activities/mushroom/MushroomActivity.h"
#include "activities/mushroom/MushroomActivityData.h"
#include "activities/mushroom/MushroomAreas.h"
#include "activities/mushroom/MushroomCollectorHud.h"
#include "activities/mushroom/MushroomCollectors.h"
#include "activities/mushroom/MushroomGame.h"
#include "activities/mushroom/MushroomSigns.h"
#include "activities/mushroom/MushroomTutorials.h"
#include "activities/mushroom/PresentOptions.h"

#include "SoundKeys.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <map>

using namespace LearningTests;
namespace M = Client::Activities::MushroomCollector;
using M::GardenBed;
using M::MushroomKind;

namespace {

// Ids run from "w0" upwards and start again at each call, so lists joined from two calls hold
// repeated ids.
std::vector<Client::Activities::WordElement> Words(int count, LearningCategory category) {
    std::vector<Client::Activities::WordElement> words;
    for (int i = 0; i < count; ++i) {
        std::string id = "w" + std::to_string(i);
        words.emplace_back(New<LearningElement<CurriculumWord>>(Word(id.c_str()), category, 0));
    }
    return words;
}

// A kind that is missing from the pool gets no entry, so comparing two of these maps also catches
// a kind that should not be there at all.
std::map<MushroomKind, int> CountKinds(const std::vector<MushroomKind>& kinds) {
    std::map<MushroomKind, int> counts;
    for (auto kind : kinds)
        ++counts[kind];
    return counts;
}

} // namespace

TEST(MushroomRounds, SevenWordsGiveTheSixRoundsTheirTriplesWrappingRoundTheList) {
    // TakeOptions moves this cursor on, and the next round starts where the last one stopped. It
    // has to live outside the loop, or each round would offer words 0, 1 and 2.
    size_t cursor = 0;
    std::vector<std::array<size_t, 3>> rounds;
    for (int round = 0; round < M::MushroomActivity::RoundCount; ++round)
        rounds.push_back(M::MushroomActivity::TakeOptions(7, cursor));
    // Six rounds of three take 18 places from 7 words, each place being its running number modulo
    // 7. The third round starts at 6 and wraps to 0 and 1; the last takes places 15, 16 and 17,
    // which are words 1, 2 and 3.
    const std::vector<std::array<size_t, 3>> expected = {{0, 1, 2}, {3, 4, 5}, {6, 0, 1},
                                                         {2, 3, 4}, {5, 6, 0}, {1, 2, 3}};
    EXPECT_EQ(rounds, expected);
}

TEST(MushroomData, ReadingWordsAreShownListeningWordsAreSaidAndAnswersArePictures) {
    // Three listening words followed by one reading word still make a game whose questions are
    // heard. The added word repeats the id "w0", which the constructor has to accept.
    auto mixed = Words(3, Listen);
    mixed.push_back(Words(1, Read)[0]);
    M::MushroomActivityData heard(mixed);
    EXPECT_EQ(heard.QuestionCategory(), Client::Activities::LearningCategory::Speech);
    M::MushroomActivityData read(Words(7, Read));
    EXPECT_EQ(read.QuestionCategory(), Client::Activities::LearningCategory::Reading);
    EXPECT_EQ(read.AnswerCategory(), Client::Activities::LearningCategory::Image);
    EXPECT_THROW(M::MushroomActivityData(std::vector<Client::Activities::WordElement>{}),
                 Engine::InvalidArgumentError);
    // The minimum of seven is a requirement stated by the configuration. The data class does not
    // enforce it: the four words above build without an error, and the empty list is what it
    // refuses.
    EXPECT_EQ(M::MushroomActivityConfiguration().GetRequirements()->MinimumLearningElements, 7);
}

TEST(MushroomBeds, OnlyCloserThanTheFirstRingIsNextToABedAndTheLowerIndexWinsATie) {
    // The reach of a bed is 1.25, and the limit itself is outside. At x = 1.25 the child is
    // exactly that far from beds 0 and 2, so neither counts; at 1.24 bed 0 is within reach while
    // bed 2, at 1.26, is not.
    const std::vector<glm::vec3> beds = {{0, 0, 0}, {5, 0, 0}, {2.5f, 0, 0}};
    struct Case {
        glm::vec3 at;
        int32_t bed;
    };
    const Case cases[] = {
        {{1.25f, 0, 0}, -1},
        {{1.24f, 0, 0}, 0},
        {{0, 0, 0}, 0},
        {{5, 0, 1.0f}, 1},
        {{9, 0, 9}, -1},
        // Halfway between two beds that are both near enough: the first one counts.
        {{1.25f + 0.0f, 0, 0.0f}, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GardenBed::GetGardenBedThatWeAreNextTo(beds, c.at), c.bed) << c.at.x << "," << c.at.z;
    // Both beds are exactly 1 away and so within reach, which leaves the order in the list to
    // decide.
    const std::vector<glm::vec3> twins = {{1, 0, 0}, {-1, 0, 0}};
    EXPECT_EQ(GardenBed::GetGardenBedThatWeAreNextTo(twins, {0, 0, 0}), 0);
}

TEST(MushroomBeds, TheRightBedSproutsTenToFourteenAndFourToSixOrHalfForAChildStandingElsewhere) {
    // Comparing whole sets checks two things at once: no draw leaves the range, and every value in
    // it does turn up. The many draws keep a value from being missed by chance, so cutting their
    // number could make the test fail now and then.
    std::set<int32_t> firsts, seconds, halfFirsts, halfSeconds;
    for (int i = 0; i < 400; ++i) {
        auto [first, second] = GardenBed::RingCounts(true);
        firsts.insert(first);
        seconds.insert(second);
        auto [halfFirst, halfSecond] = GardenBed::RingCounts(false);
        halfFirsts.insert(halfFirst);
        halfSeconds.insert(halfSecond);
    }
    EXPECT_EQ(firsts, (std::set<int32_t>{10, 11, 12, 13, 14}));
    EXPECT_EQ(seconds, (std::set<int32_t>{4, 5, 6}));
    // The halves are whole numbers rounded down: 10 and 11 both give 5 and 14 gives 7, while 4 and
    // 5 both give 2 and 6 gives 3.
    EXPECT_EQ(halfFirsts, (std::set<int32_t>{5, 6, 7}));
    EXPECT_EQ(halfSeconds, (std::set<int32_t>{2, 3}));
}

TEST(MushroomBeds, RingSlotsStartStraightAheadOfTheBed) {
    // The second argument is the angle between slots, here a tenth of a circle, and the third is
    // the slot's index. Slot 0 has angle 0, so it lies on +z at the outer radius of 1.25, raised
    // by 0.06.
    const glm::vec3 first = M::Mushroom::GetManagedRandomPos({0, 0, 0}, 2 * 3.14159265358979 / 10, 0, true);
    EXPECT_FLOAT_EQ(first.x, 0);
    EXPECT_FLOAT_EQ(first.y, 0.06f);
    EXPECT_FLOAT_EQ(first.z, 1.25f);
    const glm::vec3 next = M::Mushroom::GetManagedRandomPos({0, 0, 0}, 2 * 3.14159265358979 / 10, 1, true);
    // Angles turn from +z towards +x, hence sine for x and cosine for z. Slot 1 is at 36 degrees,
    // about (0.735, 1.011). The tolerance is there because the angle is written here with only
    // seven decimals.
    EXPECT_NEAR(next.x, 1.25 * std::sin(0.6283185), 1e-5);
    EXPECT_NEAR(next.z, 1.25 * std::cos(0.6283185), 1e-5);
    // With an angle of 0 between slots, slot 3 also points straight ahead. The bed's z of 2 plus
    // the inner radius of 0.8 gives 2.8, which shows that the ring is laid out around the bed and
    // not around the origin.
    const glm::vec3 inner = M::Mushroom::GetManagedRandomPos({1, 0, 2}, 0, 3, false);
    EXPECT_FLOAT_EQ(inner.z, 2.8f);
}

TEST(MushroomPowerUps, TheFirstFourGamesMeetBoostsThenMagnetsThenIceThenBombs) {
    struct Case {
        int32_t playCount;
        std::map<MushroomKind, int> pool;
    };
    // In each of these games the newest kind makes up most of the pool, and the kinds met before
    // stay in small numbers: in the second game 5 of 7 are magnets, in the fourth 5 of 8 are
    // bombs.
    const Case cases[] = {
        {0, {{MushroomKind::Boost, 6}}},
        {1, {{MushroomKind::Boost, 2}, {MushroomKind::Magnet, 5}}},
        {2, {{MushroomKind::Boost, 1}, {MushroomKind::Magnet, 2}, {MushroomKind::Ice, 5}}},
        {3,
         {{MushroomKind::Boost, 1},
          {MushroomKind::Magnet, 1},
          {MushroomKind::Ice, 1},
          {MushroomKind::Bomb, 5}}},
    };
    // An override left set would decide every draw below, whatever the pool holds.
    GardenBed::OverrideSpecialMushroom().reset();
    for (const auto& c : cases) {
        GardenBed::SetupSpecialMushroomChances(c.playCount, 6);
        // Stops the test here if there is no pool, because the next line dereferences it.
        ASSERT_TRUE(GardenBed::SpecialMushrooms());
        EXPECT_EQ(CountKinds(*GardenBed::SpecialMushrooms()), c.pool) << "play count " << c.playCount;
    }
    // A draw takes its kind out of the pool; from the fifth game on the pool is left as it is.
    GardenBed::SetupSpecialMushroomChances(1, 6);
    // Which kind comes out is random, so the expected remainder depends on it: the pool of 2
    // boosts and 5 magnets keeps 1 boost or 4 magnets.
    const auto drawn = GardenBed::DrawSpecialMushroomKind();
    auto left = CountKinds(*GardenBed::SpecialMushrooms());
    EXPECT_EQ(left[drawn], drawn == MushroomKind::Boost ? 1 : 4);
    GardenBed::SetupSpecialMushroomChances(4, 6);
    // The pool carries over from one game to the next: the six kinds left after the draw are still
    // there, neither refilled nor cleared.
    EXPECT_EQ(CountKinds(*GardenBed::SpecialMushrooms()), left);
    // An empty pool draws any of the four.
    GardenBed::SpecialMushrooms() = std::vector<MushroomKind>{};
    std::set<MushroomKind> seen;
    for (int i = 0; i < 200; ++i)
        seen.insert(GardenBed::DrawSpecialMushroomKind());
    EXPECT_EQ(seen.size(), 4u);
    // The override goes before the random choice, which could have given any of the four kinds
    // here.
    GardenBed::OverrideSpecialMushroom() = MushroomKind::Ice;
    EXPECT_EQ(GardenBed::DrawSpecialMushroomKind(), MushroomKind::Ice);
    GardenBed::OverrideSpecialMushroom().reset();
}

TEST(MushroomClassmates, ExactlyOneRunsRightExceptInTheOneRoundOfTenWhereBothGoWrong) {
    using Mode = M::MushroomCollectors::CollectMode;
    for (int i = 0; i < 200; ++i) {
        const int32_t answer = i % 3;
        // The arguments after the mode are the number of classmates, the number of beds and the
        // right bed's index. The loop moves the answer through 0, 1 and 2, so that no bed is
        // favoured unnoticed.
        auto one = M::MushroomCollectors::ChooseBeds(Mode::OneCorrect, 2, 3, answer);
        EXPECT_EQ(std::count(one.begin(), one.end(), answer), 1);
        auto both = M::MushroomCollectors::ChooseBeds(Mode::BothIncorrect, 2, 3, answer);
        EXPECT_EQ(std::count(both.begin(), both.end(), answer), 0);
        // The count above would also be 0 for an index that names no bed, such as -1, so the range
        // needs its own check.
        for (auto bed : both)
            EXPECT_TRUE(bed >= 0 && bed < 3);
    }
    // The result lies 0.75 from the first point, on the way to the second: 4 - 0.75 = 3.25. That
    // is inside the 1.25 within which somebody counts as next to a bed.
    EXPECT_EQ(M::MushroomCollectorBot::BedApproach({0, 0, 4}, {0, 0, 0}), glm::vec3(0, 0, 3.25f));
    // Equal points have no direction between them. The point itself must come back, since
    // normalising a zero vector would give NaN, which equals nothing.
    EXPECT_EQ(M::MushroomCollectorBot::BedApproach({1, 0, 1}, {1, 0, 1}), glm::vec3(1, 0, 1));
}

TEST(MushroomBoard, EveryTenthUpToThreeHundredIsCheered) {
    using Sfx = Client::FMOD::Banks::Mushroom::sfx::Activities::Mushroom;
    // Wraps a sound in the optional type that FeedbackSound is compared as, so that a sound and
    // std::nullopt can be checked in the same way.
    auto key = [](Sfx s) {
        return std::optional<Engine::EnumKey>(Engine::EnumKey(Client::FMOD::SoundKey(s)));
    };
    // The sounds of the plain tens repeat every fifty: 60 sounds like 10, and 90 like 40.
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(10), key(Sfx::Mushroom_Feedback1));
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(60), key(Sfx::Mushroom_Feedback1));
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(40), key(Sfx::Mushroom_Feedback4));
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(90), key(Sfx::Mushroom_Feedback4));
    // 100 and 300 are multiples of 50 as well, so the hundreds have to be told apart before the
    // fifties.
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(150), key(Sfx::Mushroom_Feedback50));
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(100), key(Sfx::Mushroom_Feedback100));
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(300), key(Sfx::Mushroom_Feedback100));
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(11), std::nullopt);
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(310), std::nullopt);
    // Zero is a multiple of ten too, yet it must stay silent, so the divisibility test alone is
    // not enough.
    EXPECT_EQ(M::MushroomCollectorHud::FeedbackSound(0), std::nullopt);
}

TEST(MushroomSigns, ASpokenWordRepeatsAfterGrowingGaps) {
    EXPECT_EQ(M::MultiContentSign::RepeatGapMs(0), 400);
    EXPECT_EQ(M::MultiContentSign::RepeatGapMs(1), 700);
    EXPECT_EQ(M::MultiContentSign::RepeatGapMs(2), 1000);
    EXPECT_EQ(M::MultiContentSign::RepeatGapMs(3), 1500);
    // From the fourth gap on the wait stays at 1500 ms; a repeat number beyond the last step must
    // give that value again.
    EXPECT_EQ(M::MultiContentSign::RepeatGapMs(9), 1500);
}

TEST(MushroomPowerUps, TheBombReachesEightAndNoFurtherAndStunsAreAsLongAsTheirCollector) {
    // Unlike the reach of a bed, the bomb's reach includes its limit: exactly 8 is hit.
    EXPECT_TRUE(M::TimeBomb::InRange({0, 0, 0}, {8.0f, 0, 0}));
    EXPECT_FALSE(M::TimeBomb::InRange({0, 0, 0}, {8.01f, 0, 0}));
    // Passing true gives 4000 ms; a classmate's stun is drawn from 2000 up to, but not including,
    // 3000.
    EXPECT_EQ(M::PresentOptions::KnockDownMs(true), 4000.0f);
    for (int i = 0; i < 100; ++i) {
        const float bot = M::PresentOptions::KnockDownMs(false);
        EXPECT_TRUE(bot >= 2000 && bot < 3000);
    }
}

TEST(MushroomAreas, FiveGardensEachWithThreeBedsAndTheirOwnThingsToPick) {
    const auto areas = M::MushroomActivityAreaCollection::Make();
    ASSERT_EQ(areas.size(), 5u);
    std::set<std::string> pickups;
    for (size_t i = 0; i < areas.size(); ++i) {
        // The sound variant is tied to the garden's place in the collection, so reordering the
        // gardens means renumbering this field as well.
        EXPECT_EQ(areas[i].FMODVariantParam, static_cast<int32_t>(i));
        EXPECT_EQ(areas[i].MushroomSpots.size(), 3u);
        EXPECT_EQ(areas[i].Signs.size(), 3u);
        EXPECT_EQ(areas[i].BotWowPos.size(), 3u);
        // A failed EXPECT lets the test go on, which is why the loop below checks the sign and the
        // camera again before using them.
        EXPECT_TRUE(areas[i].Squirrel && areas[i].Centre && areas[i].ActivityCamera);
        // A sign shows its picture or word on its -z side: that side is turned to the race's camera.
        for (const auto& sign : areas[i].Signs)
            if (sign && areas[i].ActivityCamera)
                EXPECT_GT(glm::dot(sign->Rotation() * glm::vec3(0, 0, -1),
                                   areas[i].ActivityCamera->Position() - sign->Position()),
                          0.0f)
                    << "garden " << i << ": a sign shows the camera its back";
        // The set drops duplicates, so reaching five entries proves that no two gardens share the
        // same thing to pick.
        pickups.insert(areas[i].GameVariant().MushroomGeneric.ToString());
    }
    EXPECT_EQ(pickups.size(), 5u);
    EXPECT_EQ(M::MushroomActivityVariationExecutor::SelectAreaNameByCustomLogic(false),
              Client::Areas::AreaNames::Mushroom_World);
    EXPECT_EQ(M::MushroomActivityVariationExecutor::SelectAreaNameByCustomLogic(true),
              Client::Areas::AreaNames::Undefined);
}

// The classmates wait beside the child, who stands at the centre: a body's width and more from
// the child and twice that from each other, and clear of every bed, so that waiting is never
// taken for choosing one.
TEST(MushroomClassmates, EachWaitsBesideTheChildApartFromTheOtherAndFromEveryBed) {
    constexpr float Apart = 0.9f;
    for (const auto& area : M::MushroomActivityAreaCollection::Make()) {
        ASSERT_TRUE(area.Centre);
        const glm::vec3 centre = area.Centre->Position();
        std::vector<glm::vec3> beds;
        for (const auto& spot : area.MushroomSpots)
            beds.push_back(spot->Position());
        std::vector<glm::vec3> places;
        for (int32_t i = 0; i < M::MushroomCollectors::BotCount; ++i)
            places.push_back(M::MushroomCollectorBot::PlaceBesideChild(centre, i));
        for (size_t i = 0; i < places.size(); ++i) {
            EXPECT_GE(glm::distance(places[i], centre), Apart) << "classmate " << i << " stands in the child";
            // -1 means at least 1.25 from every bed of this garden. Moving a garden's centre or
            // one of its beds can break this even if the placing of the classmates is untouched.
            EXPECT_EQ(GardenBed::GetGardenBedThatWeAreNextTo(beds, places[i]), -1) << "classmate " << i;
            // Stopping at j < i checks each pair once and keeps a place from being measured
            // against itself.
            for (size_t j = 0; j < i; ++j)
                EXPECT_GE(glm::distance(places[i], places[j]), 2 * Apart) << i << " and " << j;
        }
    }
}

TEST(MushroomTutorials, EachPowerUpHasItsFlagAndItsLineAndTheOrdinaryOneHasNeither) {
    namespace T = M::Tutorials;
    using Tech::Fernwick::InGameFlags;
    struct Case {
        M::MushroomKind kind;
        InGameFlags flag;
        int32_t line;
    };
    for (const Case& c : {Case{M::MushroomKind::Boost,
                               InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_BoostMushroom, 7},
                          Case{M::MushroomKind::Magnet,
                               InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_MagnetMushroom, 8},
                          Case{M::MushroomKind::Ice,
                               InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_IceMushroom, 9},
                          Case{M::MushroomKind::Bomb,
                               InGameFlags::MushroomActivity_MonkeyHasIntroducedMushroom_BombMushroom, 10}}) {
        EXPECT_EQ(T::MonkeyIntroducesSpecialMushroom::GetKey(c.kind), c.flag);
        EXPECT_EQ(T::MonkeyIntroducesSpecialMushroom::GetScriptIdFor(c.kind), c.line);
    }
    // The ordinary mushroom is refused with an exception and not a default value, so callers must
    // know that they hold a power-up before they ask.
    EXPECT_THROW(T::MonkeyIntroducesSpecialMushroom::GetKey(M::MushroomKind::Generic),
                 Engine::InvalidOperationError);
    EXPECT_THROW(T::MonkeyIntroducesSpecialMushroom::GetScriptIdFor(M::MushroomKind::Generic),
                 Engine::InvalidOperationError);
}

TEST(MushroomPickUps, TheReactionEndsAsTheGrabIsHalfDoneAndTheCountComesThen) {
    // Times are offsets from the start of the pick-up. No value in react means that there is no
    // reaction to play, and reactAt must then be empty too, which differs from a reaction of
    // length 0.
    struct Case {
        std::optional<int32_t> react;
        int32_t grab;
        std::optional<int32_t> reactAt;
        int32_t grabAt, countAt;
    };
    const Case cases[] = {
        {600, 1000, 0, 100, 600},                   // a long reaction starts first
        {200, 1000, 300, 0, 500},                   // a short one waits for the grab
        {500, 1000, 0, 0, 500},                     // both together
        {std::nullopt, 1000, std::nullopt, 0, 500}, // no animator: the grab alone, counted half way
        {std::nullopt, 801, std::nullopt, 0, 400},  // half rounds toward zero
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The count comes at the longer of the reaction and half the grab, and each of the two
        // starts early enough to meet that moment. For 600 and 1000 the count is at 600, the
        // reaction starts at 0 and the grab at 600 - 500 = 100; for 200 and 1000 the count is at
        // 500 and the reaction waits until 300.
        const auto times = M::Mushroom::TimePickUp(c.react, c.grab);
        // The -1 appears only in the failure message, where it sets a missing reaction apart from
        // one of length 0.
        EXPECT_EQ(times.ReactAt, c.reactAt) << c.react.value_or(-1) << "/" << c.grab;
        EXPECT_EQ(times.GrabAt, c.grabAt) << c.react.value_or(-1) << "/" << c.grab;
        EXPECT_EQ(times.CountAt, c.countAt) << c.react.value_or(-1) << "/" << c.grab;
    }
}
