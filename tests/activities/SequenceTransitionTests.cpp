// The transitions round a run: what covers the world while the run loads, a restart's rebuilding
// and the way back, in their order among the run's events; and where the child is put back.
#include "TestActivity.h"

#include "app/services/GlobalScope.h"
#include "world/areas/transitions/Transition.h"

namespace {

using namespace ActivityTests;
using Client::Areas::Transitions::Transition;

/// A transition that records its halves in the script's log; each half takes two frames.
class LoggedTransition : public Transition {
public:
    LoggedTransition(Tech::Vexel::Scope& scope, QuizScript& script, std::string name)
        : Transition(scope), _script(&script), _name(std::move(name)) {}
    void Skip() override {
        Transition::Skip();
        _script->Log.push_back(_name + " taken away");
    }

protected:
    Ref<Tech::Flow::Transient> Enter() override { return Half("covered"); }
    Ref<Tech::Flow::Transient> Exit() override { return Half("uncovered"); }

private:
    Ref<Tech::Flow::Transient> Half(std::string what) {
        auto half = GetScope().NewTransient(_name + " " + what);
        auto* script = _script;
        GetScope().NewScheduleOnce(30, [half, script, line = _name + " " + what] {
            script->Log.push_back(line);
            if (!half->IsDeleted())
                half->Delete();
        });
        return half;
    }

    QuizScript* _script;
    std::string _name;
};

class CoveredQuiz : public QuizActivity {
public:
    CoveredQuiz(const ActivityBlueprint& blueprint, QuizScript& script)
        : QuizActivity(blueprint, script), _script(&script) {}
    Ref<Transition> CreateEnterTransition(Tech::Vexel::Scope& scope) override {
        return New<LoggedTransition>(scope, *Script(), "enter");
    }
    Ref<Transition> CreateRestartTransition(Tech::Vexel::Scope& scope) override {
        return New<LoggedTransition>(scope, *Script(), "restart");
    }
    Ref<Transition> CreateExitTransition(Tech::Vexel::Scope& scope) override {
        return New<LoggedTransition>(scope, *Script(), "exit");
    }
    QuizScript* Script() const { return _script; }

private:
    QuizScript* _script;
};

class CoveredConfiguration : public QuizConfiguration {
public:
    explicit CoveredConfiguration(QuizScript& script) : QuizConfiguration(script), _script(&script) {}
    Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        return New<CoveredQuiz>(blueprint, *_script);
    }

private:
    QuizScript* _script;
};

class Transitions : public SequenceFixture {
protected:
    void SetUp() override {
        SequenceFixture::SetUp();
        Client::GlobalScope::Initialise();
        Home();
        auto& manager = ActivityManager::Instance();
        manager.ActivityMainLoopStarted.Add([this](ActivityMainLoop&) { Script.Log.push_back("body"); });
        manager.ActivityMainLoopRunFinished.Add(
            [this](ActivitySequence&) { Script.Log.push_back("run over"); });
        Host->Position = glm::vec3(1, 0, 2);
    }
    Ref<ActivitySequence> BuildCovered() {
        return New<ActivitySequence>(New<CoveredConfiguration>(Script), New<QuizData>());
    }
};

TEST_F(Transitions, ARestartedRunIsCoveredOnTheWayInAtTheRebuildAndOnTheWayBack) {
    Script.RestartOnce = true;
    Script.Rounds = 2;
    auto sequence = BuildCovered();
    bool black = false;
    sequence->OnFadeToBlackCompleted.Add([&] { black = true; });
    sequence->StartWhenReady();
    RunOut(300);
    // The way back is uncovered once the run is gone.
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_TRUE(black);
    EXPECT_EQ(Script.Log,
              (std::vector<std::string>{"enter covered", "body", "enter uncovered", "restart covered",
                                        "restart uncovered", "body", "enter uncovered", "Wow",
                                        "GrowthMindset", "exit covered", "run over", "exit uncovered"}));
    // The child walks back to where the run started and is put there at the end.
    EXPECT_EQ(Host->Walks, (std::vector<glm::vec3>{glm::vec3(1, 0, 2)}));
    EXPECT_EQ(Host->Warps, (std::vector<glm::vec3>{glm::vec3(1, 0, 2)}));
}

TEST_F(Transitions, AQuitRunIsCoveredOnceAndTheChildGoesWhereTheRunWasToldToSendThem) {
    Script.Rounds = 50;
    auto sequence = BuildCovered();
    sequence->StartWhenReady();
    for (int i = 0; i < 20; ++i)
        Frame();
    sequence->OverridePlayerOriginalPosition(glm::vec3(4, 0, 4));
    sequence->Quit();
    sequence->Quit();
    RunOut(300);
    EXPECT_EQ(std::count(Script.Log.begin(), Script.Log.end(), "exit covered"), 1);
    EXPECT_TRUE(Host->Walks.empty());
    EXPECT_EQ(Host->Warps, (std::vector<glm::vec3>{glm::vec3(4, 0, 4)}));
    EXPECT_TRUE(Rewards.empty());
}

// A lesson readies its game under the teacher's card, and the teacher may end the lesson before
// it is played: what the run's way in covered is uncovered too, or the screen stays black.
TEST_F(Transitions, ARunQuitBeforeItStartsUncoversWhatItsWayInCovered) {
    auto sequence = BuildCovered();
    for (int i = 0; i < 20; ++i)
        Frame();
    sequence->Quit();
    RunOut(300);
    for (int i = 0; i < 5; ++i)
        Frame();
    EXPECT_EQ(Script.Log, (std::vector<std::string>{"enter covered", "run over", "exit covered",
                                                    "enter taken away", "exit uncovered"}));
    EXPECT_FALSE(ActivityManager::Instance().Current);
}

} // namespace
