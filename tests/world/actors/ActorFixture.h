/*
 * Gives actor tests a world to run in: assets, a scope to own the actors, ground with a navmesh,
 * and a hand-driven frame. A test usually calls Ground, then Kid, which runs frames until the
 * child is loaded and places it, and then alternates calls on the actor with Frame or FramesUntil.
 * Errors logged on the way collect in Errors for the test to check. The navmesh, physics and log
 * sink are shared by the whole process, so TearDown resets them for the next test.
 */
#pragma once

#include "support/content/TestContent.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorComponents.h"
#include "world/actors/ActorController.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Scope.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweener.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Client::Physicals::Testing {

/// A scope that only holds what a test makes in it.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// The baked child on a square of ground with an optional wall, stepped as the application
/// steps its frame: completions, the scheduler, tweens, the scene and the walking.
class ActorFixture : public testing::Test {
protected:
    void SetUp() override {
        Client::Testing::MountTestAssets();
        Client::Testing::RegisterEngineKinds();
        RegisterActorComponents();
        // Set before the stage is made, so errors from its creation are caught too. It captures
        // this, which is why TearDown has to replace it.
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(m);
        });
        stage = Engine::New<Stage>();
    }

    void TearDown() override {
        // The stage goes first, so its actors leave while the ground still exists; a test may have
        // deleted it already. The frame after the ground is destroyed lets pending frees run
        // before the navmesh and physics are reset.
        if (stage && !stage->IsDeleted())
            stage->Delete();
        for (auto& o : _objects)
            Engine::SceneObject::DestroyImmediate(*o);
        _objects.clear();
        Frame();
        Engine::NavMesh::Reset();
        Engine::Physics::Reset();
        Engine::Diagnostics::SetSink({});
    }

    static void Frame() {
        // Waiting for the asset store first makes loads land at a fixed point of the frame,
        // however slow the disk. Freeing comes last, after the steps that may still touch an
        // object deleted in this frame.
        Engine::AssetStore::WaitIdle();
        Engine::Testing::Frame(1.0 / 60.0);
        Engine::NavMesh::Step(1.0f / 60.0f);
        Tech::Flow::Transient::StepAll();
        Engine::Tweener::Step();
        Engine::Object::FreePending();
    }

    static bool FramesUntil(const std::function<bool()>& done, int limit = 900) {
        // The condition is tested before the first frame and once more after the last, so one that
        // already holds costs no frame. The default of 900 frames is 15 seconds at 1/60.
        for (int i = 0; i < limit; ++i) {
            if (done())
                return true;
            Frame();
        }
        return done();
    }

    /// Ground of `size` around the origin; `walls` are boxes (centre, size) standing on it.
    void Ground(float size, const std::vector<std::pair<glm::vec3, glm::vec3>>& walls = {}) {
        auto ground = Engine::SceneObject::Create("Ground");
        _objects.push_back(ground);
        auto& builder = ground->AddComponent<Engine::NavMeshBuilder>();
        builder.SetSize({size, 6.0f, size});
        auto floor = Engine::SceneObject::Create("Floor", ground.Get());
        // A box 0.2 thick centred at -0.1 has its top at y = 0, the height at which tests place
        // actors.
        floor->GetTransform().SetPosition({0, -0.1f, 0});
        floor->AddComponent<Engine::BoxCollider>().SetSize({size, 0.2f, size});
        for (auto& [centre, extent] : walls) {
            auto wall = Engine::SceneObject::Create("Wall", ground.Get());
            wall->GetTransform().SetPosition(centre);
            wall->AddComponent<Engine::BoxCollider>().SetSize(extent);
        }
        // Built after the floor and walls are in place, so that their colliders can shape the
        // navmesh.
        builder.BuildNavMesh();
        _ground = ground.Get();
    }

    std::vector<Engine::Collider*> GroundColliders() const {
        return _ground ? _ground->GetComponentsInChildren<Engine::Collider>(true)
                       : std::vector<Engine::Collider*>{};
    }

    /// The child, loaded and standing at `at`.
    Engine::Ref<Actor> Kid(glm::vec3 at, std::string name = "Kid") {
        auto actor =
            Engine::New<Actor>(*stage, std::move(name), Tech::Vexel::Assets::AssetKey(Actor::KidMould));
        // Outside the stage's loading phase the load has to be started by hand. The coroutine
        // holds its own reference, which keeps the actor alive until loading ends.
        if (!stage->InLoadingPhase()) {
            Engine::Ref<Actor> loading = actor;
            stage->NewCoroutine([loading]() { return loading->Load(); });
        }
        // EXPECT and not ASSERT, because an ASSERT returns without a value and this method has to
        // return one.
        EXPECT_TRUE(FramesUntil([&] { return actor->IsLoaded(); }))
            << "the child did not load: " << (Errors.empty() ? "" : Errors.front());
        actor->Instantiate(at);
        Frame();
        return actor;
    }

    std::vector<std::string> Errors;
    Engine::Ref<Stage> stage;

private:
    std::vector<Engine::Ref<Engine::SceneObject>> _objects;
    // Does not own the object; _objects keeps it alive. It is null until Ground is called, and a
    // second call points it at the newer ground.
    Engine::SceneObject* _ground = nullptr;
};

} // namespace Client::Physicals::Testing
