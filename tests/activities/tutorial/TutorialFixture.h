/*
 * Gives tutorial tests a live run, frames stepped by hand and sequences that can be held in place.
 * SetUp builds the run and makes it the current one; tests then advance it through TutorialFrame,
 * directly or by way of FramesUntil, and TearDown quits it over a few more frames. Error
 * diagnostics collect in Errors, and Log is a list that tests can hand to scripted sequences.
 */
#pragma once
// An activity run of the small quiz activity, stopped before its body, whose main loop holds the
// tutorials under test; frames step as the application steps them.
#include "TestActivity.h"

#include "activities/TutorialSequence.h"
#include "activities/UITutorialSpots.h"

#include "engine/core/Diagnostics.h"
#include "engine/tween/Tweener.h"

#include <functional>

namespace ActivityTests {

// Deleted objects are freed last, after routines and tweens have stepped. A frame is 1/60 s, so 30
// frames make half a second.
inline void TutorialFrame() {
    Engine::AssetStore::WaitIdle();
    Engine::Testing::Frame(1.0 / 60.0);
    Tech::Flow::Transient::StepAll();
    Engine::Tweener::Step();
    Engine::Object::FreePending();
}

/// A sequence whose steps wait until the test lets them go, and that records what ran.
class ScriptedSequence : public TutorialSequence {
public:
    // The log is kept by pointer, so the vector has to outlive the sequence.
    ScriptedSequence(UITutorial& tutorial, Tech::Vexel::Scope& scope, std::vector<std::string>& log,
                     std::string name)
        : TutorialSequence(tutorial, scope), _log(&log), _name(std::move(name)) {}
    bool HoldAwait = false;
    bool HoldBegin = false;
    Tech::Flow::Routine Await() override {
        _log->push_back(_name + ".Await");
        // The flag is read again at each resume, so clearing it lets the step finish; the log
        // entry is written once.
        while (HoldAwait)
            co_yield nullptr;
    }
    Tech::Flow::Routine Begin() override {
        _log->push_back(_name + ".Begin");
        while (HoldBegin)
            co_yield nullptr;
    }
    Tech::Flow::Routine End() override {
        _log->push_back(_name + ".End");
        co_return;
    }
    void Cleanup() override { _log->push_back(_name + ".Cleanup"); }

private:
    std::vector<std::string>* _log;
    std::string _name;
};

// Behaves like its base and differs only in its type.
class OtherSequence : public ScriptedSequence {
public:
    using ScriptedSequence::ScriptedSequence;
};

class TutorialFixture : public SequenceFixture {
protected:
    void SetUp() override {
        SequenceFixture::SetUp();
        Home();
        // Installed before Build so that errors raised while the run is made and loaded are
        // collected too.
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(m);
        });
        Run = Build();
        for (int i = 0; i < 5 && Run->IsLoading(); ++i)
            TutorialFrame();
        ActivityManager::Instance().Current = Engine::Weak<ActivitySequence>(Run.Get());
    }
    void TearDown() override {
        ActivityManager::Instance().Current = {};
        Run->Quit();
        for (int i = 0; i < 10; ++i)
            TutorialFrame();
        // The sink captures this, so it must go before the fixture does; it stays through the
        // quitting frames to record their errors.
        Engine::Diagnostics::SetSink({});
        // The setting is static and would otherwise carry over into the next test.
        TutorialSequence::SetForceSetting(TutorialForceSetting::Disabled);
        SequenceFixture::TearDown();
    }
    // The condition is tested before each frame and once after the last, so one already met costs
    // no frame. The default limit is ten seconds of game time.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            TutorialFrame();
        }
        return done();
    }
    /// A loaded and instantiated spot tutorial in the run's main loop.
    Ref<UITutorialSpots> ShownSpots() {
        auto tutorial = New<UITutorialSpots>(*Run->MainLoop);
        auto loading = tutorial->StartLoading();
        EXPECT_TRUE(FramesUntil([&] { return tutorial->IsReady(); }));
        tutorial->Instantiate();
        return tutorial;
    }

    Ref<ActivitySequence> Run;
    std::vector<std::string> Errors;
    std::vector<std::string> Log;
};

} // namespace ActivityTests
