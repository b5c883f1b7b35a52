// The choice of an activity's place, and runs played in a place of their own: the classroom
// brings an area manager up for the run and takes it down once, a restart hands the origin on,
// and a place the child cannot be taken to ends the run instead of leaving it waiting.
#include "activities/common/ActivityMainLoopCustomArea.h"
#include "activities/common/CustomAreaPlaces.h"

#include "TestActivity.h"

#include "app/config/WrenfoldApp.h"
#include "world/areas/AreaManager.h"
#include "world/areas/StaticAreaData.h"

#include "framework/flow/Coroutine.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

using namespace ActivityTests;
using Client::Activities::Common::ActivityMainLoopCustomArea;
using Client::Activities::Common::ActivityMainLoopCustomAreaPlain;
using Client::Activities::Common::ClassroomCustomAreaHandler;
using Client::Areas::AreaManager;
using Client::Areas::AreaNames;

// A variant that holds nothing but a texture name, so the executor's record of outfits can be
// compared as plain strings.
class TestVariant : public ActivityVariant {
public:
    explicit TestVariant(std::string texture) : _texture(std::move(texture)) {}
    std::string NPCOutfitTexture() const override { return _texture; }

private:
    std::string _texture;
};

/// An executor over a fixed list of places; records what the character was dressed in.
class PlacesExecutor : public ActivityVariationExecutor {
public:
    explicit PlacesExecutor(std::vector<AreaNames> areas, AreaNames preset = AreaNames::Undefined)
        : _areas(std::move(areas)), _preset(preset) {}

    // Builds new detail objects on every call, so equal pointers in a test mean that the set-up
    // was kept and not looked up again. Mushroom_Barn, for example, gets its own enum number as
    // FMODVariantParam and a variant named "Mushroom_BarnTex". World is left without a variant,
    // which gives the tests a place that dresses nobody.
    CustomAreaCollection GetAreaCollection() const override {
        CustomAreaCollection collection;
        for (auto area : _areas) {
            auto detail = New<Client::Activities::CustomAreaDetail>();
            detail->FMODVariantParam = static_cast<int32_t>(area);
            if (area != AreaNames::World)
                detail->Variant = New<TestVariant>(Engine::EnumName(area) + "Tex");
            collection.emplace_back(area, detail);
        }
        return collection;
    }
    // Undefined, the default preset, stands for no preference and leaves the choice to the draw.
    AreaNames SelectAreaNameByCustomLogic() const override { return _preset; }
    Tech::Flow::Routine UpdateNPCOutfit(std::string texture) override {
        Dressed.push_back(texture);
        co_return;
    }
    Tech::Flow::Routine RevertNPCOutfit() override {
        // "own" marks the return to the character's own outfit, in the same list as the textures
        // so that the order can be checked.
        Dressed.push_back("own");
        co_return;
    }

    std::vector<std::string> Dressed;

private:
    std::vector<AreaNames> _areas;
    AreaNames _preset;
};

// Takes a function that makes the routine, wraps the result in a coroutine and steps it at most
// five times, so a routine that hangs fails the assertion and does not block the run. The ASSERT
// returns from this helper only; the calling test carries on after it.
void RunToEnd(std::function<Tech::Flow::Routine()> routine) {
    auto co = New<Tech::Flow::Coroutine>(std::move(routine));
    for (int i = 0; i < 5 && !co->IsDeleted(); ++i)
        Tech::Flow::Transient::StepAll();
    ASSERT_TRUE(co->IsDeleted());
}

TEST(VariationExecutor, TheChoiceStaysUntilResetAndAPresetBeatsTheDrawButNotAChoice) {
    const std::vector<AreaNames> places = {AreaNames::Mushroom_World, AreaNames::Mushroom_Barn,
                                           AreaNames::Mushroom_Cave};
    auto executor = New<PlacesExecutor>(places, AreaNames::Mushroom_Barn);
    // Nothing has been chosen yet, so the preset decides and the barn is taken without a draw.
    RunToEnd([executor] { return executor->Initialise(); });
    EXPECT_EQ(executor->AreaName, AreaNames::Mushroom_Barn);
    ASSERT_TRUE(executor->CustomAreaDetail);
    EXPECT_EQ(executor->CustomAreaDetail->FMODVariantParam, static_cast<int32_t>(AreaNames::Mushroom_Barn));
    // A launcher that names a place wins; later Initialise calls keep it and dress again.
    RunToEnd([executor] { return executor->SetCustomArea(AreaNames::Mushroom_Cave); });
    RunToEnd([executor] { return executor->Initialise(); });
    EXPECT_EQ(executor->GetVariant().first, AreaNames::Mushroom_Cave);
    // One entry for each call so far: Initialise with the barn, SetCustomArea with the cave, and
    // the second Initialise, which dresses for the cave again although the preset still says barn.
    EXPECT_EQ(executor->Dressed,
              (std::vector<std::string>{"Mushroom_BarnTex", "Mushroom_CaveTex", "Mushroom_CaveTex"}));
    // Reset clears both the name and the detail, so a later Initialise would choose afresh.
    RunToEnd([executor] { return executor->Reset(); });
    EXPECT_EQ(executor->AreaName, AreaNames::Undefined);
    EXPECT_FALSE(executor->CustomAreaDetail);
    EXPECT_EQ(executor->Dressed.back(), "own");
}

TEST(VariationExecutor, TheDrawSkipsTheExcludedPlaceOnlyFromTwoPlacesUp) {
    struct Case {
        std::vector<AreaNames> places;
        AreaNames excluded;
        std::set<AreaNames> expected;
    };
    // With a single place the exclusion is ignored, as nothing would be left to draw. With two
    // places the other one is certain, and with three the draw is between the remaining two.
    const std::vector<Case> cases = {
        {{AreaNames::FishingHole_Beach}, AreaNames::FishingHole_Beach, {AreaNames::FishingHole_Beach}},
        {{AreaNames::FishingHole_Beach, AreaNames::FishingHole_Cave},
         AreaNames::FishingHole_Beach,
         {AreaNames::FishingHole_Cave}},
        {{AreaNames::FishingHole_Beach, AreaNames::FishingHole_Cave, AreaNames::FishingHole_IceLake},
         AreaNames::FishingHole_Cave,
         {AreaNames::FishingHole_Beach, AreaNames::FishingHole_IceLake}},
    };
    for (const auto& c : cases) {
        std::set<AreaNames> seen;
        // A fresh executor is needed for each draw because a choice sticks to its executor. Sixty
        // draws make it practically sure that both allowed places turn up in the third case: if
        // the draw is even, the chance of missing one is 2 in 2 to the power 60.
        for (int i = 0; i < 60; ++i) {
            auto executor = New<PlacesExecutor>(c.places);
            seen.insert(executor->GetVariant(c.excluded).first);
        }
        EXPECT_EQ(seen, c.expected) << c.places.size() << " places";
    }
}

TEST(VariationExecutor, UnknownPlacesAndAnEmptyListAreErrors) {
    auto executor = New<PlacesExecutor>(
        std::vector<AreaNames>{AreaNames::FishingHole_Beach, AreaNames::FishingHole_Cave});
    RunToEnd([executor] { return executor->SetCustomArea(AreaNames::FishingHole_Beach); });
    auto before = executor->CustomAreaDetail;
    // Calling SetCustomArea only makes the routine; its body runs on Advance, and the error comes
    // out there. It is advanced by hand so that the exception reaches EXPECT_THROW directly.
    auto unknown = executor->SetCustomArea(AreaNames::Kitchen);
    EXPECT_THROW(unknown.Advance(), Engine::InvalidArgumentError);
    // The name is taken before the look-up fails; the set-up stays the old one.
    EXPECT_EQ(executor->AreaName, AreaNames::Kitchen);
    // Compares the reference itself, so a newly built detail for the beach would fail as well.
    EXPECT_EQ(executor->CustomAreaDetail, before);
    EXPECT_THROW(
        New<PlacesExecutor>(std::vector<AreaNames>{AreaNames::FishingHole_Beach, AreaNames::FishingHole_Cave})
            ->GetRandomVariant(AreaNames::Kitchen),
        Engine::InvalidArgumentError);
    // Only the failure is fixed here, not the type of the exception.
    EXPECT_ANY_THROW(New<PlacesExecutor>(std::vector<AreaNames>{})->GetRandomVariant());
    // A place without a variant dresses nobody.
    auto plain = New<PlacesExecutor>(std::vector<AreaNames>{AreaNames::World});
    RunToEnd([plain] { return plain->Initialise(); });
    RunToEnd([plain] { return plain->Reset(); });
    // The list would hold "own" if Reset had reverted an outfit that was never put on.
    EXPECT_TRUE(plain->Dressed.empty());
}

TEST(GamePlaces, TheExecutorSeesEachPlaceInOrderWithItsSharedFieldsAndAnUnknownPlaceIsNamed) {
    // Adds a field to the shared detail, so that a copy cut down to the base type would be
    // noticed.
    struct Garden : Client::Activities::CustomAreaDetail {
        int Beds = 3;
    };
    std::vector<Garden> gardens(2);
    gardens[0].Area = AreaNames::Mushroom_Barn;
    gardens[0].FMODVariantParam = 2;
    gardens[0].Player = New<Client::EditorWorldData::RuntimeObject>();
    gardens[1].Area = AreaNames::Mushroom_Cave;
    gardens[1].FMODVariantParam = 4;
    gardens[1].WowCamera = New<Client::EditorWorldData::RuntimeObjectCamera>();
    gardens[1].Beds = 5;

    auto collection = Client::Activities::Common::ToAreaCollection(gardens);
    ASSERT_EQ(collection.size(), 2u);
    EXPECT_EQ(collection[0].first, AreaNames::Mushroom_Barn);
    EXPECT_EQ(collection[0].second->FMODVariantParam, 2);
    // The detail is copied but the object it refers to is shared: Player is the same reference in
    // both.
    EXPECT_EQ(collection[0].second->Player, gardens[0].Player);
    EXPECT_FALSE(collection[0].second->WowCamera);
    EXPECT_EQ(collection[1].first, AreaNames::Mushroom_Cave);
    EXPECT_EQ(collection[1].second->WowCamera, gardens[1].WowCamera);
    // The cast succeeds only if the collection holds a whole Garden behind the base reference.
    auto* copied = dynamic_cast<Garden*>(collection[1].second.Get());
    ASSERT_NE(copied, nullptr) << "each place keeps the game's own kind";
    EXPECT_EQ(copied->Beds, 5);
    copied->Beds = 7;
    EXPECT_EQ(gardens[1].Beds, 5) << "a run's copy leaves the game's list alone";

    EXPECT_EQ(Client::Activities::Common::FindAreaDetail(gardens, AreaNames::Mushroom_Cave, "garden").Beds,
              5);
    // Caught by hand because the message matters: it must contain both the label passed in and the
    // name of the place.
    try {
        Client::Activities::Common::FindAreaDetail(gardens, AreaNames::Kitchen, "garden");
        ADD_FAILURE() << "a place the game is not played in was found";
    } catch (const Engine::InvalidArgumentError& e) {
        EXPECT_NE(std::string(e.what()).find("No garden in Kitchen"), std::string::npos) << e.what();
    }
}

/// A quiz played in a place of its own.
class PlacedQuiz : public ActivityMainLoopCustomAreaPlain {
public:
    // The script is kept as a bare pointer and shared by every loop made from one configuration,
    // so it must outlive them all.
    PlacedQuiz(const ActivityBlueprint& blueprint, QuizScript& script)
        : ActivityMainLoopCustomAreaPlain(blueprint.ActivityData, *blueprint.ActivitySequence,
                                          blueprint.ActivityVariationExecutor),
          _script(&script) {}

protected:
    // The base routine runs to its end first, so the log line records whether the manager was up
    // by the time the quiz body began. A run whose place is refused never gets as far as that
    // line.
    Tech::Flow::Routine RunActivityInternal() override {
        co_yield ActivityMainLoopCustomAreaPlain::RunActivityInternal();
        _script->Log.push_back(AreaManager::Instance() ? "body with a manager" : "body without a manager");
        co_yield nullptr;
        // Restarts lives in the script and not in the loop, so the loop made by the restart sees
        // 1, skips this branch and goes on to complete the quiz.
        if (_script->RestartOnce && _script->Restarts == 0) {
            ++_script->Restarts;
            ActivitySequence->Restart();
            // Yields after asking for the restart, so the question below is not begun in the same
            // step.
            co_yield nullptr;
        }
        BeginQuestion();
        RecordAnswer(true);
        Complete();
    }

private:
    QuizScript* _script;
};

/// A loop of another kind, for the hand-over check.
class OtherPlacedQuiz : public ActivityMainLoopCustomArea<TypedDummyAssetLoader<QuizData>, QuizData> {
public:
    using ActivityMainLoopCustomArea::ActivityMainLoopCustomArea;
    // Opens TransplantInternal to the test, which offers it a loop of a different type.
    Tech::Flow::Routine HandOver(Engine::Ref<ActivityMainLoop> old) {
        return TransplantInternal(std::move(old));
    }
};

// Makes placed quizzes in place of the fixture's usual ones. The loops before and after a restart
// share the one executor held here, and with it the choice of place.
class PlacedQuizConfiguration : public QuizConfiguration {
public:
    PlacedQuizConfiguration(QuizScript& script, Ref<ActivityVariationExecutor> executor)
        : QuizConfiguration(script), _script(&script), _executor(std::move(executor)) {}
    Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        // The blueprint is rebuilt only to put in the executor; the other three parts are passed
        // on as they came.
        ActivityBlueprint withExecutor(blueprint.ActivityData, blueprint.ActivitySequence, _executor,
                                       blueprint.LearningElementRegistrar);
        return New<PlacedQuiz>(withExecutor, *_script);
    }

private:
    QuizScript* _script;
    Ref<ActivityVariationExecutor> _executor;
};

class CustomAreaRuns : public SequenceFixture {
protected:
    // The base tear-down goes first, while the manager is still there for whatever it ends. The
    // manager, its two hooks and the build manifest are static, so they are cleared here or they
    // would carry over into the next test.
    void TearDown() override {
        SequenceFixture::TearDown();
        AreaManager::Deinitialise();
        AreaManager::TimerFinished() = nullptr;
        AreaManager::RequestRefused() = nullptr;
        Client::Config::WrenfoldApp::BuildManifest.reset();
    }
    // Without an executor the loop still brings a manager up, but has no place to enter.
    Ref<ActivitySequence> BuildPlaced(Ref<ActivityVariationExecutor> executor = {}) {
        return New<ActivitySequence>(New<PlacedQuizConfiguration>(Script, std::move(executor)),
                                     New<QuizData>());
    }
};

TEST_F(CustomAreaRuns, AClassroomRunBringsAManagerUpForEachLoopAndTakesItDownOnceAtTheEnd) {
    Script.RestartOnce = true;
    auto sequence = BuildPlaced();
    // Taken before the run starts, because the restart puts another loop in MainLoop and the first
    // one's handler is needed at the end.
    auto first = Engine::Cast<PlacedQuiz>(sequence->MainLoop);
    sequence->StartWhenReady();
    Frame();
    Frame();
    // The manager is already up before the sequence is told to go on.
    EXPECT_TRUE(AreaManager::Instance());
    sequence->SetReady();
    RunOut();
    EXPECT_FALSE(AreaManager::Instance());
    // One line from each loop, both with a manager: the restart did not leave the second loop
    // without one.
    EXPECT_EQ(Script.Log, (std::vector<std::string>{"body with a manager", "body with a manager"}));
    EXPECT_EQ(Events,
              (std::vector<std::string>{"MainLoopStarted", "Restarting", "Restarted", "MainLoopStarted"}));
    // The first loop's take-down was never registered: the restart moved it to the new loop.
    auto handler = Engine::Cast<ClassroomCustomAreaHandler>(first->CustomAreaHandler());
    ASSERT_TRUE(handler);
    EXPECT_EQ(handler->Takedowns(), 0);
}

/// A place with nothing to load: enough for the manager to enter and leave it.
class FakeBeach : public Client::Areas::Area {
public:
    AreaNames AreaName() const override { return AreaNames::FishingHole_Beach; }
    Engine::Ref<Client::EditorWorldData::RuntimeObjectCamera> DefaultCamera() const override { return {}; }

    // The references are weak so that this list does not keep a place alive. It is static and
    // outlasts a test, which is why the test that uses it clears it first.
    static std::vector<Engine::Weak<FakeBeach>>& Made() {
        static std::vector<Engine::Weak<FakeBeach>> made;
        return made;
    }
    /// For each one made, whether every one made before it had been left by then.
    static std::vector<bool>& EarlierOnesGone() {
        static std::vector<bool> gone;
        return gone;
    }

protected:
    void OnConstructed() override {
        Area::OnConstructed();
        // Judged before this place joins the list, so it never counts itself. The first one made
        // finds an empty list and records true; if it were still there when the second was made,
        // the record would read true, false.
        EarlierOnesGone().push_back(std::ranges::all_of(Made(), [](const auto& weak) {
            auto* area = weak.Get();
            // A place counts as left when it has been freed or when it is marked deleted and still
            // waits to be freed.
            return !area || area->IsDeleted();
        }));
        Made().emplace_back(this);
    }
    Tech::Flow::Routine LoadAllContent() override { co_return; }
};

TEST_F(CustomAreaRuns, AClassroomRestartTakesTheFirstRunsManagerAndPlaceDownBeforeMakingNewOnes) {
    Client::Areas::StaticAreaData::Initialize();
    // A reference into the shared table, so the class swapped in below is the one the manager
    // finds.
    auto& beach = Client::Areas::StaticAreaData::Get(AreaNames::FishingHole_Beach);
    const auto own = beach.ClassType;
    beach.ClassType = Client::Areas::AreaClass::Of<FakeBeach>("FakeBeach");
    FakeBeach::Made().clear();
    FakeBeach::EarlierOnesGone().clear();
    Script.RestartOnce = true;
    // With one place in the list both runs must draw the beach, so the two places made can be
    // compared.
    auto sequence = BuildPlaced(New<PlacesExecutor>(std::vector<AreaNames>{AreaNames::FishingHole_Beach}));
    sequence->StartWhenReady();
    Frame();
    Frame();
    sequence->SetReady();
    RunOut();
    // The real class goes back before the checks, since a failing ASSERT would leave the test
    // early and the fake would stay in the table.
    beach.ClassType = own;
    EXPECT_EQ(Script.Log, (std::vector<std::string>{"body with a manager", "body with a manager"}));
    ASSERT_EQ(FakeBeach::Made().size(), 2u) << "each run enters the place once";
    EXPECT_EQ(FakeBeach::EarlierOnesGone(), (std::vector<bool>{true, true}))
        << "the restart left the first run's place behind";
    EXPECT_FALSE(AreaManager::Instance());
    for (const auto& weak : FakeBeach::Made())
        EXPECT_TRUE(!weak.Get() || weak.Get()->IsDeleted());
}

TEST_F(CustomAreaRuns, AClassroomExitAfterTheLoopWentTakesTheManagerDownAtOnceAndOnlyOnce) {
    auto sequence = BuildPlaced();
    auto loop = Engine::Cast<PlacedQuiz>(sequence->MainLoop);
    auto handler = Engine::Cast<ClassroomCustomAreaHandler>(loop->CustomAreaHandler());
    // The sequence is never started in this test, so the manager is brought up by hand.
    AreaManager::Initialize();
    // Asked twice while the loop lives, the take-down runs once, when it goes.
    RunToEnd([handler, loop] { return handler->SendPlayerBackToOriginalArea(*loop); });
    RunToEnd([handler, loop] { return handler->SendPlayerToAppropriateAreaWhenRestart(*loop); });
    // Both requests have finished, yet the manager stands: they only arranged the take-down for
    // when the loop goes.
    EXPECT_TRUE(AreaManager::Instance());
    sequence->Quit();
    RunOut();
    EXPECT_FALSE(AreaManager::Instance());
    // Two requests, one take-down.
    EXPECT_EQ(handler->Takedowns(), 1);
    // A second manager is brought up after the loop has gone. There is nothing left to wait for,
    // so the request takes it down at once, and the count stays at 1 because this direct way does
    // not add to it.
    AreaManager::Initialize();
    RunToEnd([handler, loop] { return handler->SendPlayerBackToOriginalArea(*loop); });
    EXPECT_FALSE(AreaManager::Instance());
    EXPECT_EQ(handler->Takedowns(), 1);
}

TEST_F(CustomAreaRuns, AHomeRunWhosePlaceIsRefusedEndsInsteadOfWaitingForIt) {
    Home();
    Client::Config::WrenfoldApp::BuildManifest = std::make_shared<Client::BuildManifest>();
    Client::Config::WrenfoldApp::BuildManifest->Product = Client::Product::WrenfoldWorld;
    AreaManager::Initialize();
    int refused = 0;
    // With the timer reported as finished, the request to enter the beach is turned down.
    AreaManager::TimerFinished() = [] { return true; };
    AreaManager::RequestRefused() = [&] { ++refused; };
    auto executor = New<PlacesExecutor>(std::vector<AreaNames>{AreaNames::FishingHole_Beach});
    auto sequence = BuildPlaced(executor);
    sequence->StartWhenReady();
    RunOut();
    EXPECT_EQ(refused, 1);
    // An empty log shows that the quiz body was never reached; the run ended inside the base
    // routine.
    EXPECT_TRUE(Script.Log.empty());
    // MainLoopStarted is absent, but RunFinished still comes, so listeners learn that the run is
    // over.
    EXPECT_EQ(Events, (std::vector<std::string>{"PreStarted", "RunFinished"}));
    EXPECT_TRUE(Rewards.empty());
    // The sequence ends by itself here, with no call to Quit.
    EXPECT_TRUE(sequence->IsDeleted());
}

TEST_F(CustomAreaRuns, AHandOverBetweenLoopsOfDifferentKindsIsRefused) {
    auto sequence = BuildPlaced();
    // Built on the same sequence but never installed as its main loop, so the test has to delete
    // it itself.
    auto other = New<OtherPlacedQuiz>(New<QuizData>(), *sequence, Ref<ActivityVariationExecutor>());
    auto handOver = other->HandOver(sequence->MainLoop);
    try {
        // The types are compared when the routine is advanced, not when it is made.
        handOver.Advance();
        FAIL() << "the hand-over was accepted";
    } catch (const Engine::InvalidOperationError& e) {
        EXPECT_STREQ(e.what(),
                     "This can't be right! A new main loop instance should only be transplanted with "
                     "the old main loop instance of the same type!");
    }
    other->Delete();
    // The refused hand-over leaves the sequence with its own loop, which is then ended in the
    // usual way.
    sequence->Quit();
    RunOut();
}

} // namespace
