#pragma once

#include "app/services/AssetMappings.h"
#include "app/widgets/WidgetComponents.h"
#include "assets/AssetKeys.h"
#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"

#include "framework/flow/Flow.h"
#include "framework/scene/Screen.h"

#include "engine/assets/AssetStore.h"
#include "engine/scene/FrameHelper.h"
#include "engine/ui/UIComponents.h"

#include <gtest/gtest.h>

namespace Client::Testing {

/// One frame as the application runs it, the scheduler stepping `milliseconds`.
inline void ScreenFrame(float milliseconds = 16.666666f) {
    Engine::AssetStore::WaitIdle();
    Engine::Testing::Frame();
    Tech::Flow::Transient::DeltaTimeMS = milliseconds;
    Tech::Flow::Transient::StepAll();
    Engine::Object::FreePending();
}

/// The baked content mounted with the canvas and widget kinds, the asset keys and the
/// mappings, as start-up prepares them for the screens; `ShowLoaded` puts a screen on the stack.
/// `Base` is the test kind (`testing::TestWithParam<P>` for a parameterised fixture).
template <class Base = testing::Test>
class BakedScreens : public Base {
protected:
    void SetUp() override {
        Client::Testing::MountTestAssets();
        Engine::UI::RegisterComponents();
        Client::UiExtensions::RegisterWidgetComponents();
        Client::Testing::InstallAssetMappings();
    }

    void TearDown() override {
        Tech::Vexel::ScreenManager::RemoveAll();
        Tech::Vexel::ScreenManager::Reset();
        for (int i = 0; i < 3; ++i)
            ScreenFrame();
    }

    /// Overlays `screen` on a fresh stack, with no canvas to parent to, and runs frames until
    /// it has loaded; answers whether it did.
    static bool ShowLoaded(Tech::Vexel::Screen& screen) {
        Tech::Vexel::ScreenManager::Initialize();
        Tech::Vexel::Physical::SetCanvasParenting([](Engine::Transform&, bool, bool) {});
        Tech::Vexel::ScreenManager::Overlay(screen);
        for (int i = 0; i < 120 && screen.IsLoading(); ++i)
            ScreenFrame();
        return !screen.IsLoading();
    }
};

using BakedScreenFixture = BakedScreens<>;

} // namespace Client::Testing
