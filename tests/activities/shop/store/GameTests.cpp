/*
 * Checks the shop's path from content to play, and the order of the opening fly-over. The
 * configuration turns a scenario element into activity data, the asset loader's Check accepts that
 * data or throws with the reason, and the requirements say which content to ask for. Word,
 * Challenge and ElementOf build small pieces of content by hand, so the tests need neither a stage
 * nor loaded assets.
 */
#include "activities/shop/IntroPhase.h"
#include "activities/shop/OrvaneMartAssetLoader.h"
#include "activities/shop/OrvaneMartGame.h"

#include "activities/Requirements.h"

#include "engine/core/Errors.h"

#include <gtest/gtest.h>

namespace Client::Activities::OrvaneMart::Testing {
namespace {

using GameWorld::Learning::Core::Elements::LearningElement;
using GameWorld::Learning::Core::Elements::LearningElementRef;
using Orvane::Curriculum::Data::Objects::CurriculumOrvaneMartChallenge;
using Orvane::Curriculum::Data::Objects::CurriculumOrvaneMartScenario;
using Orvane::Curriculum::Data::Objects::CurriculumSimpleStructure;
using Orvane::Curriculum::Data::Objects::CurriculumWord;
// The elements built here carry this category, and the requirements test expects the configuration
// to ask for the same one.
constexpr auto Read = Orvane::Wrenfold::Shared::LearningCategory::ReadUnderstandWord;

Engine::Ref<CurriculumWord> Word(const char* id) {
    auto word = Engine::New<CurriculumWord>();
    word->ID = id;
    return word;
}

// The sentence is stored as the ID of the challenge's structure. The items may name the same word
// more than once, one entry for each unit wanted.
Engine::Ref<CurriculumOrvaneMartChallenge> Challenge(const char* sentence,
                                                     std::vector<Engine::Ref<CurriculumWord>> items) {
    auto challenge = Engine::New<CurriculumOrvaneMartChallenge>();
    challenge->Challenge = Engine::New<CurriculumSimpleStructure>();
    challenge->Challenge->ID = sentence;
    challenge->Items = std::move(items);
    return challenge;
}

LearningElementRef ElementOf(const Engine::Ref<CurriculumOrvaneMartScenario>& scenario) {
    return Engine::New<LearningElement<CurriculumOrvaneMartScenario>>(scenario, Read, 0);
}

TEST(ShopGame, TheShiftsDataIsTheScenariosChallengesItsItemsAndItsElement) {
    auto apple = Word("apple");
    auto pear = Word("pear");
    auto scenario = Engine::New<CurriculumOrvaneMartScenario>();
    scenario->ID = "scenario";
    scenario->Challenges = {Challenge("I want two apples", {apple, apple}),
                            Challenge("A pear, please", {pear})};
    const auto element = ElementOf(scenario);

    OrvaneMartActivityConfiguration configuration;
    EXPECT_EQ(configuration.Type(), Orvane::Curriculum::Data::VexelActivityType::OrvaneMart);
    auto made = configuration.CreateActivityData(std::vector<LearningElementRef>{element});
    // A plain pointer into what made owns, so it is valid as long as made is. The cast gives null
    // for any other kind of activity data, which the assertion below catches before the pointer is
    // used.
    auto* data = dynamic_cast<OrvaneMartActivityData*>(made.Get());
    ASSERT_TRUE(data);
    EXPECT_EQ(data->Scenario, element);
    EXPECT_EQ(data->Challenges, scenario->Challenges);
    // Repeats stay: two apples are two items to collect.
    EXPECT_EQ(data->AllItems, (std::vector<Engine::Ref<CurriculumWord>>{apple, apple, pear}));
    EXPECT_NO_THROW(OrvaneMartAssetLoader::Check(data));

    // A word is no scenario.
    LearningElementRef word = Engine::New<LearningElement<CurriculumWord>>(apple, Read, 0);
    // Elements of every kind travel as the same reference type, so a wrong one is noticed at run
    // time. It must throw rather than give data without a scenario.
    EXPECT_THROW(configuration.CreateActivityData(std::vector<LearningElementRef>{word}),
                 GameWorld::Learning::Core::InvalidCastError);
}

TEST(ShopGame, ContentTheShiftCannotBePlayedWithFailsTheLoadNamingWhy) {
    auto empty = Engine::New<CurriculumOrvaneMartScenario>();
    // Having no scenario and having a scenario without challenges are different failures: the
    // first is reported as null challenges, the second as challenges that are not populated.
    const OrvaneMartActivityData none(std::vector<ScenarioElement>{});
    const OrvaneMartActivityData withoutChallenges(
        std::vector<ScenarioElement>{ScenarioElement(ElementOf(empty))});
    struct Case {
        const OrvaneMartActivityData* data;
        const char* message;
    };
    for (const Case& c :
         {Case{nullptr, "ActivityData was null"}, Case{&none, "Challenges was null in ActivityData"},
          Case{&withoutChallenges, "Ensure that ActivityData.Challenges is populated"}}) {
        // The failure line is reached when Check returns without throwing. An exception of another
        // type is not caught here and fails the test as well.
        try {
            OrvaneMartAssetLoader::Check(c.data);
            ADD_FAILURE() << c.message;
        } catch (const Engine::InvalidOperationError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(ShopGame, ItAsksForOneUnmasteredScenarioToBeRead) {
    auto requirements = OrvaneMartActivityConfiguration().GetRequirements();
    // This check ends the test when it fails, because the filters are then read by position at 0
    // and 1.
    ASSERT_EQ(requirements->Filters->size(), 2u);
    EXPECT_EQ((*requirements->Filters)[0]->ToString(), "RequireUnmasteredOrvaneMartChallenge");
    auto* category = dynamic_cast<Entities::ActivityLauncher::Requirements::RequireLearningCategory*>(
        (*requirements->Filters)[1].Get());
    ASSERT_TRUE(category);
    EXPECT_EQ(*category->LearningCategories, std::vector<Orvane::Wrenfold::Shared::LearningCategory>{Read});
    EXPECT_EQ(requirements->MinimumLearningElements, 1);
}

TEST(ShopGame, TheFlyOverGoesFromTheChildToTheCheapestWordAndWeighsTheLastWordTwice) {
    struct Case {
        const char* What;
        std::vector<glm::vec3> Points;
        std::vector<size_t> Order;
    };
    const glm::vec3 child(0, 0, 0);
    // A word costs its distance from the child plus twice its distance from the last word. In the
    // first case the word at 1 leads; from there 4 costs 4 + 2*3 = 10 and 9 costs 9 + 2*8 = 25. In
    // the second, both remaining words lie 4 from the last one, so the child's distance decides
    // between them.
    for (const auto& c : std::vector<Case>{
             {"nearest first, then the nearest to it", {{9, 0, 0}, {1, 0, 0}, {4, 0, 0}}, {1, 2, 0}},
             // From (1,0,0): (5,0,0) costs 5 + 2*4 = 13 and (-3,0,0) costs 3 + 2*4 = 11.
             {"the child's distance counts once, the last word's twice",
              {{1, 0, 0}, {5, 0, 0}, {-3, 0, 0}},
              {0, 2, 1}},
             {"a tie keeps the first", {{2, 0, 0}, {-2, 0, 0}}, {0, 1}},
             {"one word", {{3, 0, 3}}, {0}},
             {"none", {}, {}},
         }) {
        std::vector<std::pair<size_t, glm::vec3>> points;
        // Each point carries its index as its word, so the result can be compared with a list of
        // positions in Points.
        for (size_t i = 0; i < c.Points.size(); ++i)
            points.emplace_back(i, c.Points[i]);
        std::vector<size_t> order;
        for (const auto& [word, point] : IntroPhase::FlyOverOrder(points, child))
            order.push_back(word);
        EXPECT_EQ(order, c.Order) << c.What;
    }
}

} // namespace
} // namespace Client::Activities::OrvaneMart::Testing
