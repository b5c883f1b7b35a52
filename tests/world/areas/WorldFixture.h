#pragma once

#include "AnimationTables.h"
#include "support/content/TestContent.h"
#include "world/areas/AllAreas.h"
#include "world/areas/AreaManager.h"
#include "world/areas/StaticAreaData.h"

#include "framework/flow/Flow.h"
#include "framework/scene/FrameSteps.h"
#include "framework/scene/GameCanvas.h"
#include "framework/scene/Screen.h"

#include "engine/animation/Animation.h"
#include "engine/assets/AssetStore.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/navigation/NavMesh.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/FrameHelper.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/FontAssets.h"
#include "engine/timeline/Timeline.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/UIComponents.h"

#include <gtest/gtest.h>

namespace Client::Areas::Testing {

using Tech::Vexel::Testing::Frame;

inline bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    return Tech::Vexel::Testing::FramesUntil(done, limit);
}

/// The baked content mounted, the registry filled and a manager with its hub, as the home
/// runtime sets them up; errors the engine reports are collected.
class WorldFixture : public testing::Test {
protected:
    void SetUp() override {
        Client::Testing::MountTestAssets();
        Client::Testing::RegisterEngineKinds();
        // The areas' things may carry the sound tables of their clips (the bedroom's lamp).
        Client::FMOD::RegisterAnimationTables();
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(m);
        });
        Tech::Vexel::ScreenManager::Initialize();
        StaticAreaData::Initialize();
        AreaManager::Initialize();
    }
    void TearDown() override {
        AreaManager::Deinitialise();
        if (auto world = _world.Lock())
            world->Delete();
        for (int i = 0; i < 5; ++i)
            Frame();
        Engine::Diagnostics::SetSink({});
    }

    AreaManager& Manager() { return *AreaManager::Instance(); }

    /// Makes the hub and waits for its loading.
    void MakeWorld() {
        auto loading = Manager().CreateWorldArea();
        _world = Engine::Weak<Area>(Manager().WorldInstance());
        ASSERT_TRUE(FramesUntil([&] { return loading->IsDeleted(); })) << "the hub did not load";
    }

    /// Enters an area and waits until the whole change has finished.
    void Enter(AreaNames area, Transitions::TransitionType type = Transitions::TransitionType::None,
               std::optional<Tech::Vexel::GeTransform> spawn = std::nullopt) {
        auto change = AreaManager::EnterArea(area, spawn, type, true);
        ASSERT_TRUE(FramesUntil([&] { return change->IsDeleted(); })) << "the change did not finish";
    }

    std::vector<std::string> Errors;

private:
    Engine::Weak<Area> _world;
};

} // namespace Client::Areas::Testing
