/*
 * Checks the registry of activity configurations against tables kept by hand: the order of its
 * entries, what some of them require, which types are absent, and how entries refuse to build
 * data. Each test runs on a fixture that fills the registry beforehand and resets it afterwards.
 * Entries are looked up through the fixture's Get, and refusals are compared by their exact
 * message.
 */
#include "activities/ActivityConfigurations.h"
#include "activities/ActivityMainLoop.h"
#include "activities/MediaActivityData.h"
#include "activities/catalogue/ActivityCatalogue.h"

#include "engine/core/Enum.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Client::Entities::ActivityLauncher::ActivityConfiguration;
using Client::Entities::ActivityLauncher::ActivityConfigurations;
using Client::Entities::ActivityLauncher::LearningElementRef;
using Client::Entities::ActivityLauncher::NotImplementedError;
using Orvane::Curriculum::Data::VexelActivityType;

/// The registry's order by the types' numbers.
constexpr int Order[] = {0,  3,  8,  20, 4,  12, 35, 21, 22, 40, 34, 15, 23, 38, 24, 7,  47, 33,
                         39, 16, 28, 10, 11, 29, 27, 25, 50, 30, 19, 42, 37, 36, 41, 43, 44, 26,
                         51, 52, 53, 49, 48, 54, 55, 46, 56, 57, 58, 59, 60, 61, 62, 63, 64};

/// What an entry asks for: its filters (E the world's exclusion, B read or heard, R read, L
/// heard) and the least number of elements.
struct Asks {
    VexelActivityType Type;
    // One letter per filter, in the order the collection prints them, since the comparison is made
    // on text.
    const char* Filters;
    int Minimum;
};
// Only the types listed here have their requirements checked, so a new entry needs a row of its
// own to be covered.
constexpr Asks Requirements[] = {
    {VexelActivityType::Songs, "EB", 6},        {VexelActivityType::LetsCount, "EB", 3},
    {VexelActivityType::CountThemAll, "EB", 3}, {VexelActivityType::RollCall, "", 8},
    {VexelActivityType::LiveStorybook, "", 8},  {VexelActivityType::LiveVideo, "", 8},
};

// Builds the text the collection's ToString must give. "EB" becomes
// "RequirementCollection(Filters: RequireExclusion, RequireLearningCategory(ReadUnderstandWord,
// ListenUnderstandWord))".
std::string FilterText(const char* codes) {
    static const std::map<char, std::string> names = {
        {'E', "RequireExclusion"},
        {'B', "RequireLearningCategory(ReadUnderstandWord, ListenUnderstandWord)"},
        {'R', "RequireLearningCategory(ReadUnderstandWord)"},
        {'L', "RequireLearningCategory(ListenUnderstandWord)"},
    };
    std::string text = "RequirementCollection(Filters: ";
    // The separator goes before every filter but the first. A letter missing from the map makes
    // at() throw, so a typing slip in the table fails the test instead of dropping a filter.
    for (const char* c = codes; *c; ++c)
        text += (c == codes ? "" : ", ") + names.at(*c);
    return text + ")";
}

// Turns a refusal into text that can be compared. A call that succeeds gives "no error", which
// then fails the comparison readably; anything thrown that is not a std::exception passes through.
template <class F>
std::string ErrorOf(F&& call) {
    try {
        call();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no error";
}

class Catalogue : public testing::Test {
protected:
    void SetUp() override {
        Client::Activities::RegisterActivities();
        ActivityConfigurations::Initialise();
    }
    // Runs even after a failed ASSERT, so one test's registry does not carry over into the next.
    void TearDown() override { ActivityConfigurations::Reset(); }
    // Hands back a reference rather than a copy, which lets a test compare the addresses of two
    // entries. A type without an entry throws.
    static const ActivityConfiguration& Get(VexelActivityType type) {
        return ActivityConfigurations::GetInstance().Get(type);
    }
};

TEST_F(Catalogue, TheFiftyThreeEntriesStandInTheTablesOrderAskingWhatItSays) {
    const auto& collection = ActivityConfigurations::GetInstance().Collection();
    // The loop reads Order at the collection's indices, so a longer collection must stop the test
    // before it runs past the table.
    ASSERT_EQ(collection.size(), std::size(Order));
    for (size_t i = 0; i < collection.size(); ++i) {
        const auto& [type, configuration] = collection[i];
        const std::string name = Engine::EnumName(type);
        // The message counts from one: at i = 2 the type's number must be 8, and a mismatch is
        // reported as entry 3.
        EXPECT_EQ(static_cast<int>(type), Order[i]) << "entry " << i + 1 << " is " << name;
        // Only robot talk listens; every entry is offered to an account without flags.
        EXPECT_EQ(configuration->RequiresMicrophone(), type == VexelActivityType::RobotTalk) << name;
        EXPECT_TRUE(configuration->Enabled()) << name;
        // Each answers the type it is registered under, but count them all.
        EXPECT_EQ(configuration->Type(),
                  type == VexelActivityType::CountThemAll ? VexelActivityType::LetsCount : type)
            << name;
    }
}

TEST_F(Catalogue, TheNewEntriesAskForWhatTheTableSaysAndAFreshCollectionEachTime) {
    for (const auto& [type, filters, minimum] : Requirements) {
        const auto& configuration = Get(type);
        auto asked = configuration.GetRequirements();
        EXPECT_EQ(asked->ToString(), FilterText(filters)) << Engine::EnumName(type);
        EXPECT_EQ(asked->MinimumLearningElements, minimum) << Engine::EnumName(type);
        EXPECT_FALSE(asked->NonLearningElementActivity) << Engine::EnumName(type);
        // Changing one collection, as the learning journey does, leaves the next call's alone.
        asked->MinimumLearningElements = 99;
        // The first collection is still held by asked, so its address cannot be reused and
        // differing pointers really mean two objects.
        EXPECT_NE(configuration.GetRequirements().Get(), asked.Get());
        EXPECT_EQ(configuration.GetRequirements()->MinimumLearningElements, minimum);
    }
}

TEST_F(Catalogue, CountThemAllIsASecondLetsCountAndJigsawHasNoEntry) {
    const auto& counting = Get(VexelActivityType::LetsCount);
    const auto& all = Get(VexelActivityType::CountThemAll);
    EXPECT_NE(&counting, &all);
    // typeid on these references gives the class of the object itself, so this shows two separate
    // objects of one class.
    EXPECT_EQ(typeid(counting), typeid(all));
    EXPECT_EQ(all.Type(), VexelActivityType::LetsCount);
    EXPECT_EQ(all.ActivityDataType(), counting.ActivityDataType());

    for (auto missing :
         {VexelActivityType::MatchThree, VexelActivityType::Flashcards, VexelActivityType::LetterFormation,
          VexelActivityType::Jigsaw, VexelActivityType::FindIt})
        EXPECT_FALSE(ActivityConfigurations::GetInstance().TryGet(missing)) << Engine::EnumName(missing);
    // TryGet reports a missing type quietly, while Get throws and names the type in its message.
    EXPECT_EQ(ErrorOf([] { Get(VexelActivityType::Jigsaw); }),
              "ActivityConfiguration for Jigsaw does not exist or is not registered in "
              "ActivityConfigurationsFactory");
}

TEST_F(Catalogue, TheClassroomsEntriesMakeNoDataOfTheirOwn) {
    const std::pair<VexelActivityType, std::type_index> entries[] = {
        {VexelActivityType::RollCall, typeid(Client::Activities::ActivityData)},
        {VexelActivityType::LiveStorybook, typeid(Client::Activities::URLActivityData)},
        {VexelActivityType::LiveVideo, typeid(Client::Activities::VideoActivityData)},
    };
    for (const auto& [type, data] : entries) {
        const auto& configuration = Get(type);
        const std::string name = Engine::EnumName(type);
        EXPECT_EQ(configuration.ActivityDataType(), data) << name;
        // Both ways of making data, from a list of elements and from a curriculum object, must
        // refuse with the type's name, although the entry still reports a data type.
        EXPECT_EQ(ErrorOf([&] { configuration.CreateActivityData(std::vector<LearningElementRef>{}); }),
                  "ActivityType=" + name);
        EXPECT_EQ(ErrorOf([&] {
                      configuration.CreateActivityData(
                          Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>());
                  }),
                  "ActivityType=" + name);
    }
    // A game that makes its data from chosen words makes none from a document.
    EXPECT_EQ(ErrorOf([] {
                  // The object is null here too, so the expected message shows the refusal names
                  // the activity rather than complaining about the document.
                  Get(VexelActivityType::Mushroom)
                      .CreateActivityData(Engine::Ref<Orvane::Curriculum::Data::Objects::CurriculumObject>());
              }),
              "ActivityType=Mushroom");
}

} // namespace
