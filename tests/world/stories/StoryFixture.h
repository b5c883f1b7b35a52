/*
 * Gives story tests a world to run in: mounted test assets, freshly initialised story threads and
 * dialogue manager, and a sink that collects error messages. Set-up installs the assets and
 * mappings before it initialises the two singletons, and tear-down runs a few frames, resets the
 * statics and then empties the hooks. Tests reach the singletons through the static accessors and
 * wait for them by running frames until a condition holds.
 */
#pragma once

#include "support/content/TestContent.h"
#include "support/content/TestMappings.h"
#include "world/stories/DialogueManager.h"
#include "world/stories/StoryThreads.h"

#include "app/services/AssetMappings.h"
#include "framework/flow/Flow.h"

#include "assets/AssetKeys.h"

#include "engine/assets/AssetStore.h"
#include "engine/core/Diagnostics.h"
#include "engine/core/StaticReset.h"
#include "engine/render/RenderAssets.h"
#include "engine/scene/FrameHelper.h"
#include "framework/scene/FrameSteps.h"

#include <gtest/gtest.h>

namespace Client::Stories::Testing {

using Tech::Vexel::Testing::Frame;

// Checks the condition before each frame and once more after the last, so a condition that already
// holds costs no frame and a limit of 0 still checks once.
inline bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
        if (done())
            return true;
        Frame();
    }
    return done();
}

/// A fresh registry and dialogue manager, as a world entry makes them, and the child's name.
class StoryFixture : public testing::Test {
protected:
    void SetUp() override {
        Client::Testing::MountTestAssets();
        Engine::RenderAssets::Register();
        Client::Testing::InstallAssetMappings();
        Engine::Diagnostics::SetSink([this](Engine::Severity s, std::string_view, std::string_view m) {
            if (s == Engine::Severity::Error)
                Errors.emplace_back(m);
        });
        Dialogue::DialogueNode::SetPlayerNameSource([this] { return PlayerName; });
        Dialogue::ScopedDialogue::WithBox = false;
        StoryThreads::Initialize();
        Dialogue::DialogueManager::Initialize();
    }
    void TearDown() override {
        for (int i = 0; i < 3; ++i)
            Frame();
        Engine::StaticReset::ResetAll();
        // The name source and the sink both capture this fixture, so they are emptied before it is
        // destroyed.
        Dialogue::DialogueNode::SetPlayerNameSource({});
        Engine::Diagnostics::SetSink({});
    }

    static StoryThreads& Registry() { return *StoryThreads::Instance(); }
    static Generated::StartActivityStuTest& Story() { return Registry().StartActivityStuTest(); }
    static Dialogue::DialogueManager& Manager() { return *Dialogue::DialogueManager::Instance(); }

    std::string PlayerName = "Sam";
    std::vector<std::string> Errors;
};

} // namespace Client::Stories::Testing
