#pragma once
// A small activity for the tests: each round asks one question about the next element of its
// data and answers it as the script says; the runs' events and rewards are recorded.
#include "activities/ActivityConfigurations.h"
#include "activities/ActivityHost.h"
#include "activities/ActivityManager.h"
#include "activities/ActivitySequence.h"

#include "ContentFixture.h"

#include "framework/scene/Screen.h"

#include "engine/scene/FrameHelper.h"
#include "framework/scene/FrameSteps.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace ActivityTests {

using namespace Client::Activities;
using namespace Client::Entities::ActivityLauncher;
using Engine::New;
using Engine::Ref;
using GameWorld::Learning::Core::Elements::LearningElementRef;
using Orvane::Curriculum::Data::VexelActivityType;

using Tech::Vexel::Testing::Frame;

class QuizData : public ActivityData {
public:
    std::vector<LearningElementRef> Elements;
};

/// What a run of the quiz does: how many rounds, which answers are right, whether the first
/// run asks for a restart after its first round.
struct QuizScript {
    int Rounds = 3;
    std::vector<bool> Answers;
    bool RestartOnce = false;
    int Restarts = 0;
    /// The loop's loading breaks off, as it does for content the asset map lacks.
    bool FailLoading = false;
    /// The loop makes an object with a part of its own, which it keeps for the celebration, and
    /// one it does not; the celebration logs which of them are still alive.
    bool KeepOne = false;
    std::vector<std::string> Log;
};

class QuizActivity : public TypedActivityMainLoop<QuizData> {
public:
    QuizActivity(const ActivityBlueprint& blueprint, QuizScript& script)
        : TypedActivityMainLoop(Engine::Cast<QuizData>(blueprint.ActivityData), *blueprint.ActivitySequence,
                                blueprint.LearningElementRegistrar),
          _script(&script) {
        // Its answers reach the learning model as a word game's do.
        SetRules({AnswerRegistration::WrongAndFirstRight, {}});
    }

protected:
    Tech::Flow::Routine LoadAllContent() override {
        if (_script->FailLoading)
            throw GameWorld::Learning::Core::KeyNotFoundError("no row for the quiz's word");
        co_yield Scope::LoadAllContent();
    }
    Tech::Flow::Routine RunActivityInternal() override {
        co_yield ActivityMainLoop::RunActivityInternal();
        if (_script->KeepOne) {
            Kept = NewTransient("kept");
            KeptPart = Kept->SetDependant(New<Tech::Flow::Transient>("kept part"));
            Loose = NewTransient("loose");
        }
        for (int round = 0; round < _script->Rounds; ++round) {
            co_yield nullptr;
            bool right = round < static_cast<int>(_script->Answers.size()) ? _script->Answers[round] : true;
            BeginQuestion(ActivityData && !ActivityData->Elements.empty()
                              ? ActivityData->Elements[round % ActivityData->Elements.size()]
                              : LearningElementRef());
            RecordAnswer(right);
            if (_script->RestartOnce && _script->Restarts == 0) {
                ++_script->Restarts;
                ActivitySequence->Restart();
                co_yield nullptr;
            }
        }
        Complete();
    }

public:
    std::vector<Ref<Tech::Flow::Transient>> GetTransientsToExcludeFromPhysicalsReset() const override {
        return Kept ? std::vector<Ref<Tech::Flow::Transient>>{Kept}
                    : std::vector<Ref<Tech::Flow::Transient>>{};
    }
    Ref<Tech::Flow::Transient> Kept, KeptPart, Loose;

private:
    QuizScript* _script;
};

class QuizWow : public ActivityWowMoment {
public:
    QuizWow(ActivityMainLoop& loop, QuizScript& script) : ActivityWowMoment(loop), _script(&script) {}

protected:
    Tech::Flow::Routine RunWowSequenceInternal() override {
        _script->Log.push_back("Wow");
        if (auto* quiz = dynamic_cast<QuizActivity*>(Activity.Get()); quiz && _script->KeepOne) {
            auto alive = [](const Ref<Tech::Flow::Transient>& t) {
                return t && !t->IsDeleted() ? "alive" : "gone";
            };
            _script->Log.push_back(std::string("kept ") + alive(quiz->Kept) + ", its part " +
                                   alive(quiz->KeptPart) + ", loose " + alive(quiz->Loose));
        }
        co_return;
    }

private:
    QuizScript* _script;
};

class QuizConfiguration : public ActivityConfiguration {
public:
    explicit QuizConfiguration(QuizScript& script) : _script(&script) {}
    VexelActivityType Type() const override { return VexelActivityType::VocabCheck; }
    Ref<ActivityMainLoop> CreateActivity(const ActivityBlueprint& blueprint) const override {
        return New<QuizActivity>(blueprint, *_script);
    }
    Ref<ActivityData> CreateActivityData(const std::vector<LearningElementRef>& elements) const override {
        auto data = New<QuizData>();
        data->Elements = elements;
        return data;
    }
    Ref<ActivityWowMoment> CreateActivityWowMoment(ActivityMainLoop& loop) const override {
        return New<QuizWow>(loop, *_script);
    }

private:
    QuizScript* _script;
};

/// The screen stack and activity manager; records every lifecycle event and reward hook.
/// The edition and the child as a test sets them: the classroom's way with rewards allowed and
/// no child, until a test says otherwise; the child's walks and warps are recorded.
class TestHost : public ActivityHost {
public:
    bool Classroom = true;
    bool Rewards = true;
    std::optional<bool> Boy;
    std::optional<glm::vec3> Position;
    std::vector<glm::vec3> Walks, Warps;

    bool ClassroomMode() const override { return Classroom; }
    bool RewardsAllowed() const override { return Rewards; }
    std::optional<bool> PlayerIsBoy() const override { return Boy; }
    std::optional<glm::vec3> PlayerPosition() const override { return Position; }
    Ref<Tech::Flow::Transient> WalkPlayerTo(glm::vec3 point) override {
        Walks.push_back(point);
        return {};
    }
    void WarpPlayerTo(glm::vec3 point) override { Warps.push_back(point); }
};

class SequenceFixture : public testing::Test {
protected:
    void SetUp() override {
        MountContent();
        Tech::Vexel::ScreenManager::Initialize();
        ActivityManager::Initialize();
        auto& manager = ActivityManager::Instance();
        manager.ActivityPreStarted.Add([this](ActivitySequence&) { Events.push_back("PreStarted"); });
        manager.ActivityStarted.Add([this](ActivitySequence&) { Events.push_back("Started"); });
        manager.ActivityMainLoopStarted.Add(
            [this](ActivityMainLoop&) { Events.push_back("MainLoopStarted"); });
        manager.ActivityMainLoopRestarting.Add([this](ActivityMainLoop&) { Events.push_back("Restarting"); });
        manager.ActivityMainLoopRestarted.Add([this](ActivityMainLoop&) { Events.push_back("Restarted"); });
        manager.ActivityMainLoopRunFinished.Add(
            [this](ActivitySequence&) { Events.push_back("RunFinished"); });
        manager.ActivityFinished.Add([this](ActivitySequence&) { Events.push_back("Finished"); });
        ActivityHost::Install(Host);
        ActivityRewardSteps::Install(std::make_shared<TestRewardSteps>(*this));
    }
    void TearDown() override {
        ResetActivitySeams();
        Tech::Vexel::ScreenManager::RemoveAll();
        Tech::Vexel::ScreenManager::Reset();
        for (int i = 0; i < 3; ++i)
            Frame();
    }
    void Home() { Host->Classroom = false; }
    Ref<ActivitySequence> Build(Ref<ActivityData> data = New<QuizData>()) {
        return New<ActivitySequence>(New<QuizConfiguration>(Script), std::move(data));
    }
    /// Frames until the sequence is gone from the manager, at most `limit`.
    void RunOut(int limit = 120) {
        for (int i = 0; i < limit && ActivityManager::Instance().Current; ++i)
            Frame();
        Frame();
    }

    /// Records the coins a run earns and its growth-mindset turn in the fixture.
    class TestRewardSteps : public ActivityRewardSteps {
    public:
        explicit TestRewardSteps(SequenceFixture& fixture) : _fixture(fixture) {}
        void RunCoinsOrItemReward(const ActivityResult& result) override {
            _fixture.Rewards.push_back(result.CorrectAnswers);
        }
        Ref<Tech::Flow::Transient> RunGrowthMindset(bool) override {
            _fixture.Script.Log.push_back("GrowthMindset");
            return {};
        }

    private:
        SequenceFixture& _fixture;
    };

    QuizScript Script;
    std::vector<std::string> Events;
    std::vector<int> Rewards;
    std::shared_ptr<TestHost> Host = std::make_shared<TestHost>();
};

} // namespace ActivityTests
