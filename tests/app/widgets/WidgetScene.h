/*
 * Gives widget tests a canvas, simulated mouse input and a clock that moves only when a test steps
 * it. Frame is the single place where time passes; the other helpers queue input or repeat it.
 */
#pragma once

#include "engine/ui/UITestScene.h"

#include "framework/flow/Flow.h"

#include "engine/tween/Tweener.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputModule.h"

namespace Client::Testing {

using Engine::UI::Testing::UIScreen;

/// A screen canvas with an event system, stepped as the frame loop steps it: input and the
/// scene, the scheduler, the tweens.
class WidgetScene : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Input::Reset();
        Canvas = Engine::UI::CreateScreenCanvas("Canvas", {UIScreen::Width, UIScreen::Height});
        auto system = Engine::UI::CreateUIObject("EventSystem");
        system->AddComponent<Engine::UI::EventSystem>();
        system->AddComponent<Engine::UI::InputModule>();
    }
    void TearDown() override {
        // The scene goes first; the two frames after it let routines and pending frees finish, as
        // that state is static and would reach the next test.
        Engine::SceneManager::Reset();
        Engine::Input::Reset();
        Frames(2);
    }

    static void Frame(float seconds = 1.0f / 60.0f) {
        // The scheduler counts in milliseconds while the scene step takes seconds, so both come
        // from the same value.
        Tech::Flow::Transient::DeltaTimeMS = seconds * 1000.0f;
        UIScreen::Step(seconds);
        Tech::Flow::Transient::StepAll();
        Engine::Tweener::Step();
        Engine::Object::FreePending();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
    static void RunFor(int milliseconds) {
        // Steps are 10 ms and round up: 25 ms runs three frames, or 30 ms.
        for (int ms = 0; ms < milliseconds; ms += 10)
            Frame(0.01f);
    }
    static void Press(glm::vec2 at, int button = 0) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueMouseButton(button, true, at);
        Frame();
    }
    static void Release(glm::vec2 at, int button = 0) {
        Engine::Input::QueueMouseMove(at);
        Engine::Input::QueueMouseButton(button, false, at);
        Frame();
    }
    // Takes two frames, as the press and the release each run one.
    static void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }

    Engine::Ref<Engine::SceneObject> Canvas;
};

} // namespace Client::Testing
