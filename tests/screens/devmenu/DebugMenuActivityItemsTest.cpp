/*
 * Checks the developer menu's activity items: three switches over static flags, then an entry for
 * each registered game, and the reasons given when a game cannot start. The tests register small
 * configurations with the factory, initialise the registry from it and then read the items. Labels
 * and game entries show the state at the moment of reading, so a test reads the list again after a
 * change. The registry and the factory are static and are cleared after each test.
 */
#include "screens/devmenu/DebugMenuActivityItems.h"

#include "activities/ActivityConfiguration.h"
#include "activities/ActivityConfigurations.h"
#include "activities/ActivityVariationExecutor.h"
#include "activities/Automatable.h"
#include "app/startup/DebugMenuController.h"

#include "engine/core/StaticReset.h"

#include <gtest/gtest.h>

namespace Client::Screens::DevMenu {

namespace {

using Entities::ActivityLauncher::ActivityConfiguration;
using Entities::ActivityLauncher::ActivityConfigurations;
using Entities::ActivityLauncher::ActivityConfigurationsFactory;
using Orvane::Curriculum::Data::VexelActivityType;

// The least a configuration needs in order to be listed: it knows its type and answers an empty
// reference when asked for an activity, so it suits only tests that never play the game.
class Plain : public ActivityConfiguration {
public:
    explicit Plain(VexelActivityType type) : _type(type) {}
    VexelActivityType Type() const override { return _type; }
    Engine::Ref<Activities::ActivityMainLoop>
    CreateActivity(const Activities::ActivityBlueprint&) const override {
        return {};
    }

private:
    VexelActivityType _type;
};

/// A game of the world's areas: it is played in an area of its own.
class InAnArea : public Plain {
public:
    using Plain::Plain;
    Engine::Ref<Activities::ActivityVariationExecutor> CreateActivityVariationExecutor() const override {
        // The collection is empty, yet the start test expects this game to be refused for want of
        // a world, so a test needs to name no areas to get that answer.
        struct Executor : Activities::ActivityVariationExecutor {
            Activities::CustomAreaCollection GetAreaCollection() const override { return {}; }
        };
        return Engine::New<Executor>();
    }
};

class DebugMenuActivityItemsTest : public testing::Test {
protected:
    // Registrations outlive the test object, so without this a game registered by one test would
    // still be listed in the next.
    void TearDown() override {
        ActivityConfigurations::Reset();
        ActivityConfigurationsFactory::ClearRegistrations();
        Engine::StaticReset::ResetAll();
    }
    // Replaces the whole set of games and does not add to it, so a test that wants one more must
    // pass the earlier ones again. The registry is initialised last, once the factory holds all
    // the games. An empty list still leaves an initialised registry, which is not the same as
    // never calling this.
    static void Register(std::vector<Engine::Ref<ActivityConfiguration>> games) {
        ActivityConfigurations::Reset();
        ActivityConfigurationsFactory::ClearRegistrations();
        // The lambda takes its own reference to the game, because the vector is gone when this
        // returns while the factory keeps the lambda.
        for (auto& game : games)
            ActivityConfigurationsFactory::Register(game->Type(), [game] { return game; });
        ActivityConfigurations::Initialise();
    }
    static std::vector<std::string> Names(const std::vector<DevMenuItem>& items) {
        std::vector<std::string> names;
        for (const auto& item : items)
            names.push_back(item.Name);
        return names;
    }
    // The result points into the list passed in, so that list must outlive it. A caller that
    // passes a temporary has to copy the item in the same statement, as the switch test does with
    // auto. A missing name throws, which fails the test and says which name it was.
    static const DevMenuItem& Named(const std::vector<DevMenuItem>& items, const std::string& name) {
        for (const auto& item : items)
            if (item.Name == name)
                return item;
        throw std::runtime_error("no item " + name);
    }
};

} // namespace

TEST_F(DebugMenuActivityItemsTest, ThePageListsTheSwitchesThenEveryRegisteredGameInOrder) {
    Register(
        {Engine::New<Plain>(VexelActivityType::Songs), Engine::New<Plain>(VexelActivityType::LetsCount)});
    auto items = DebugMenuActivityItems::Items();
    EXPECT_EQ(Names(items), (std::vector<std::string>{"dev-autoplay", "dev-skip-storybook", "dev-book-back",
                                                      "dev-Songs", "dev-LetsCount"}));
    EXPECT_FALSE(Named(items, "dev-Songs").IsSwitch);
    EXPECT_TRUE(Named(items, "dev-autoplay").IsSwitch);

    // A game registered later shows the next time the page is read, after the others; the
    // switches keep their places.
    Register({Engine::New<Plain>(VexelActivityType::Songs), Engine::New<Plain>(VexelActivityType::LetsCount),
              Engine::New<Plain>(VexelActivityType::CountThemAll)});
    auto more = Names(DebugMenuActivityItems::Items());
    EXPECT_EQ(more.back(), "dev-CountThemAll");
    EXPECT_EQ(std::vector<std::string>(more.begin(), more.begin() + 3),
              (std::vector<std::string>{"dev-autoplay", "dev-skip-storybook", "dev-book-back"}));
}

TEST_F(DebugMenuActivityItemsTest, EachSwitchFlipsWhatItNamesAndShowsItsState) {
    Register({});
    // The value is a function so that the flag is read afresh at each check; a plain bool would be
    // fixed when the table is built.
    struct Case {
        std::string name;
        std::function<bool()> value;
    };
    for (const auto& c :
         {Case{"dev-autoplay", [] { return Activities::Automatable::AutomationEnabled(); }},
          Case{"dev-skip-storybook", [] { return App::DebugMenuController::SkipStorybookAnims; }},
          Case{"dev-book-back", [] { return App::DebugMenuController::ForceEnableStorybookLeftPageTurn; }}}) {
        // This is a copy, so its label keeps the old state after the action runs. The new label is
        // seen only by reading the items again.
        auto before = Named(DebugMenuActivityItems::Items(), c.name);
        EXPECT_FALSE(c.value()) << c.name;
        EXPECT_TRUE(before.Label.ends_with(": off")) << before.Label;
        before.Action();
        EXPECT_TRUE(c.value()) << c.name;
        auto after = Named(DebugMenuActivityItems::Items(), c.name);
        EXPECT_TRUE(after.Label.ends_with(": on")) << after.Label;
        // The second flip also leaves the static flag off for whatever runs next.
        after.Action();
        EXPECT_FALSE(c.value()) << c.name << " flips back";
    }
}

TEST_F(DebugMenuActivityItemsTest, AGameThatCannotStartSaysWhy) {
    // Nothing has been registered or initialised yet in this test, so the reason is about the
    // set-up and not about the one game.
    auto reason = DebugMenuActivityItems::Start(VexelActivityType::Songs);
    ASSERT_TRUE(reason);
    EXPECT_NE(reason->find("not set up"), std::string::npos) << *reason;

    Register(
        {Engine::New<Plain>(VexelActivityType::Songs), Engine::New<InAnArea>(VexelActivityType::Fishing)});
    reason = DebugMenuActivityItems::Start(VexelActivityType::LetsCount);
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, "No game LetsCount is registered");
    // Fishing is registered, so it gets past the reason given for LetsCount and is refused for the
    // next thing it needs, a loaded world.
    reason = DebugMenuActivityItems::Start(VexelActivityType::Fishing);
    ASSERT_TRUE(reason) << "there is no world to play it in";
    EXPECT_EQ(*reason, "Fishing is played in the world, which is not loaded");
}

} // namespace Client::Screens::DevMenu
