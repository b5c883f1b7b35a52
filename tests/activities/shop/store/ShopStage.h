#pragma once

#include "app/services/StorageFixture.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "framework/flow/Coroutine.h"
#include "framework/scene/Physical.h"
#include "framework/scene/Scope.h"

#include "engine/physics/Physics.h"
#include "engine/scene/FrameHelper.h"
#include "engine/tween/Tweener.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace Client::Activities::OrvaneMart::Testing {

/// A scope for a test's pieces, which makes none of its own.
class Stage : public Tech::Vexel::Scope {
protected:
    void CreatePhysicals() override {}
};

/// Loads every master made in the scope so far, stepping `frame` while they load; false when
/// they have not all loaded within twenty seconds.
template <class StepFrame>
bool LoadMasters(Tech::Vexel::Scope& stage, StepFrame frame) {
    std::vector<Engine::Ref<Tech::Vexel::Physical>> masters(stage.Physicals());
    for (auto& master : masters)
        stage.NewCoroutine([master] { return master->Load(); });
    auto loaded = [&] {
        return std::all_of(masters.begin(), masters.end(), [](const auto& m) { return m->IsLoaded(); });
    };
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!loaded() && std::chrono::steady_clock::now() < until) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return loaded();
}

/// A test over the baked templates and fresh storage, with the engine's kinds and the asset
/// mappings installed.
class StoreAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        _storage.Use();
        Client::Testing::MountTestAssets();
        Client::Testing::RegisterEngineKinds();
        Client::Testing::InstallAssetMappings();
    }
    void TearDown() override { _storage.Release(); }

private:
    Client::Testing::FreshStorage _storage;
};

/// Pieces of the store tried on a stage of their own. A test makes its masters in the stage,
/// loads them with `LoadMasters()` and steps frames of routines, scene and tweens; the stage
/// goes, and physics is reset, after the test.
class StageTest : public StoreAssetsTest {
protected:
    void SetUp() override {
        StoreAssetsTest::SetUp();
        _stage = Engine::New<Stage>();
    }
    void TearDown() override {
        _stage->Delete();
        Frame();
        Engine::Physics::Reset();
        StoreAssetsTest::TearDown();
    }

    /// Every master made in the stage so far, loaded; false when they were not within the bound.
    bool LoadMasters() {
        return Testing::LoadMasters(*_stage, [this] { Frame(); });
    }

    void Frame(float seconds = 1.0f / 60.0f) const {
        Tech::Flow::Transient::DeltaTimeMS = seconds * 1000.0f;
        Tech::Flow::Transient::StepAll();
        Engine::Testing::Frame(seconds);
        Engine::Tweener::Step();
        Engine::Tweener::LateStep();
        if (_simulatesPhysics)
            Engine::Physics::Simulate(seconds);
    }
    void Wait(float seconds) const {
        for (float t = 0; t < seconds; t += 1.0f / 60.0f)
            Frame();
    }

    /// Set by a test whose bodies must move and meet with each frame.
    bool _simulatesPhysics = false;
    Engine::Ref<Stage> _stage;
};

} // namespace Client::Activities::OrvaneMart::Testing
