/*
 * Builds a small stage with a game camera and steps it by hand, so a test decides how much time
 * passes by calling Frame or Frames. Tests derive from the fixture, push cameras with Make, step
 * some frames and then read Seen, the view after the brain has moved the render camera. The
 * scheduler, tween, scene and canvas state is static and outlives a single test, so TearDown has
 * to undo what SetUp put there.
 */
#pragma once

#include "world/cameras/CameraStack.h"
#include "world/cameras/Cinecamera.h"
#include "world/cameras/GameCamera.h"

#include "support/canvas/GameCanvasRig.h"

#include "framework/flow/Flow.h"
#include "framework/flow/VexelMessagesProxy.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Scope.h"

#include "engine/camera/CameraBrain.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <gtest/gtest.h>

namespace Client::Cinecameras::Testing {

/// A scope that only holds what a test makes in it.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

inline void ExpectNear(glm::vec3 a, glm::vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

/// The render camera rig with the game camera on it (following nothing, in no area), stepped
/// in the application's order: the scheduler, tweens, the scene with its late update, then the
/// brain moving the render camera.
class CameraFixture : public testing::Test {
protected:
    void SetUp() override {
        _objects = Tech::Vexel::Testing::PlainGameCanvas();
        Tech::Vexel::VexelMessagesProxy::Initialise();
        stage = Engine::New<Stage>();
        game = Engine::New<Physicals::GameCamera>(*stage, nullptr);
        Frame();
    }

    // The game camera goes before the stage it was made in. The Frame that follows works off
    // pending removals while the proxy and canvas are still set up, and only then are those
    // statics reset.
    void TearDown() override {
        if (game && !game->IsDeleted())
            game->Delete();
        if (stage && !stage->IsDeleted())
            stage->Delete();
        Frame();
        Tech::Vexel::VexelMessagesProxy::Reset();
        Tech::Vexel::GameCanvas::Reset();
        for (auto& object : _objects)
            Engine::SceneObject::DestroyImmediate(*object);
        Engine::Testing::Frame();
    }

    static void Frame(float seconds = 1.0f / 60.0f) {
        Engine::Time::BeginFrame(seconds);
        Tech::Flow::Transient::DeltaTimeMS = seconds * 1000.0f;
        Tech::Flow::Transient::StepAll();
        Engine::Tweener::Step();
        Engine::SceneManager::RunUpdate();
        Engine::SceneManager::RunLateUpdate();
        Engine::Tweener::LateStep();
        Engine::CameraBrain::UpdateAll(seconds);
        Engine::SceneManager::FlushDestroyed();
        Engine::Object::FreePending();
    }

    // Rounds to whole frames at 60 a second: 0.55 gives 33.5, cut to 33 frames.
    static void Frames(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            Frame();
    }

    static Engine::Camera& Render() { return *Physicals::GameCamera::CamrigRender(); }
    // Reads the render camera, not the top of the stack, so a push or a SetCamera shows here only
    // after a Frame.
    static glm::vec3 Seen() { return Render().GetTransform().Position(); }

    Engine::Ref<Cinecamera> Make(const char* name, glm::vec3 position, Enums::LerpMode blend) {
        return Engine::New<Cinecamera>(*stage, name, position, glm::quat(1, 0, 0, 0), blend);
    }

    Engine::Ref<Stage> stage;
    Engine::Ref<Physicals::GameCamera> game;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
};

} // namespace Client::Cinecameras::Testing
